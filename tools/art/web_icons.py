"""The web page's icons (web/icons/): the app icon at the two sizes a browser asks of an
installable page, and a maskable one that a launcher may crop to any shape.

  /usr/bin/python3 tools/art/make_art.py web
"""
import os

from PIL import Image

import artlib as A
import ui

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "web", "icons"))


def build():
    os.makedirs(OUT, exist_ok=True)
    icon = ui.app_icon()
    pictures = {
        "icon-512": icon,
        "icon-192": icon.resize((192, 192), Image.LANCZOS),
    }
    # a palette as for the app icon itself (its emoji take one well); the full-bleed one is
    # mostly gradient, which a palette would band
    out = [A.save(img, name, quantize=True, folder=OUT) for name, img in pictures.items()]
    out.append(A.save(ui.app_icon(full_bleed=True).convert("RGB"), "icon-maskable-512", folder=OUT))
    return out
