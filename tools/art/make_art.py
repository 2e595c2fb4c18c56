"""Makes every picture under assets/Sprites and cuts the UI font into assets/Fonts.

  scripts/setup-tools.sh                       # once: Debian's python3-pil, optipng, fonts
  /usr/bin/python3 tools/art/make_art.py       # everything
  /usr/bin/python3 tools/art/make_art.py tiles ui   # only some groups

Groups: tiles (picture sets, faces, overlay), backgrounds, ui (screen art), effects, font, web
(the web page's icons, into web/icons/).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402


def main(groups):
    import backgrounds
    import font
    import tiles
    makers = {"tiles": tiles.build, "backgrounds": backgrounds.build, "font": font.build}
    try:
        import ui
        makers["ui"] = ui.build
    except ImportError:
        pass
    try:
        import web_icons
        makers["web"] = web_icons.build
    except ImportError:
        pass
    try:
        import effects
        makers["effects"] = effects.build
    except ImportError:
        pass
    written = []
    for g in groups or list(makers):
        print("making", g)
        written += makers[g]()
    A.optimise_all(written)
    print("%d pictures written" % len(written))


if __name__ == "__main__":
    main(sys.argv[1:])
