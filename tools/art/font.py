"""The UI font as the game ships it: Comfortaa Bold cut to the characters its texts can show.

Every text the game draws is ours (layouts, code, numbers): Latin-1 and the few punctuation
marks below cover them, and the cut is about a third of the whole font's bytes. Hinting and the
layout features stay, so text renders as with the whole font. The font's licence reserves its
name for the unmodified font, so the cut carries a name of its own.
"""
import os

from fontTools import subset
from fontTools.ttLib import TTFont

import artlib as A

# Printable ASCII, Latin-1, and the marks the layouts and code use beyond it.
CHARACTERS = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) +
              [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190, 0x2192])
FAMILY = "Tessaro Rounded"
RESERVED = "Comfortaa"
# The name records that name the font (family, full name, unique and PostScript names, the
# typographic family); the copyright notice and the licence stay as they are.
NAME_IDS = {1, 3, 4, 6, 16, 17, 18, 21, 22}


def rename(font):
    for record in font["name"].names:
        if record.nameID in NAME_IDS:
            family = FAMILY.replace(" ", "") if record.nameID == 6 else FAMILY
            record.string = record.toUnicode().replace(RESERVED, family)


def build():
    out = os.path.join(A.ASSETS, "Fonts")
    os.makedirs(out, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["DSIG"]
    font = TTFont(A.UI_FONT)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=CHARACTERS)
    cutter.subset(font)
    rename(font)
    font.save(os.path.join(out, "Comfortaa-Bold.ttf"))
    return []
