#!/usr/bin/env python3
"""Writes the resource window's SVG pictures into resources/pictures/ and prints their pictures.txt
lines: the window's background with its button band and path strip, the page frame, the progress
window, the buttons' faces (normal, pressed, hover, disabled) and the fixed entry pictures. Buttons
whose text the window draws itself get plain faces; the others carry a glyph for their key."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "resources", "pictures")

INK = "#24476b"
LIST = "#f4f8fc"  # the window's face behind the list
FACES = {
    "normal": ("#fbfdff", "#dde6f0", "#9fb3c8", INK),
    "pressed": ("#3d8ce0", "#1d5ea8", "#1d5ea8", "#ffffff"),
    "hover": ("#ffffff", "#cfe3f7", "#5b8fc4", INK),
    "disabled": ("#eef1f4", "#e2e6ea", "#c3ccd5", "#a6b1bc"),
}
KINDS = ("normal", "pressed", "hover", "disabled")

# Glyphs in a 32 x 32 box.
GLYPHS = {
    "Retreat": '<path d="M25 16 H8 M14 9 L7 16 L14 23"/>',
    "Goahead": '<path d="M7 16 H24 M18 9 L25 16 L18 23"/>',
    "LoginOut": '<circle cx="13" cy="11" r="4.5"/><path d="M5 26 C5 19.5 9 17 13 17 C15.5 17 17.5 18 19 19.5"/>'
                '<path d="M20 24 H28 M24.5 20.5 L28 24 L24.5 27.5"/>',
    "LoginIn": '<circle cx="16" cy="11" r="5" fill="currentColor" fill-opacity="0.3"/>'
               '<path d="M7 27 C7 20.5 11 17.5 16 17.5 C21 17.5 25 20.5 25 27 Z" fill="currentColor" fill-opacity="0.3"/>',
    "Delete": '<path d="M8 10 H24 M13 10 V7.5 H19 V10 M10 10 L11.5 25 H20.5 L22 10"/><path d="M14 14 V21 M18 14 V21"/>',
    "Exit": '<path d="M10 10 L22 22 M22 10 L10 22"/>',
}

# Entry pictures by type, 49 x 49, drawn in a 32 x 32 box.
ENTRIES = {
    3900: ("folder", '<path d="M4 9 V25 H28 V12 H15 L12.5 9 Z" fill="#f6d57a" stroke="#b8892a"/>'
                     '<path d="M4 14 H28" stroke="#b8892a"/>'),
    4037: ("favourite", '<path d="M16 5 L19.3 12 L27 12.8 L21.2 18 L22.9 25.6 L16 21.7 L9.1 25.6 L10.8 18 L5 12.8'
                        ' L12.7 12 Z" fill="#f6d57a" stroke="#b8892a"/>'),
    4017: ("drive", f'<rect x="4" y="10" width="24" height="13" rx="3" fill="#dde6f0" stroke="{INK}"/>'
                    f'<path d="M8 18.5 H19" stroke="{INK}"/><circle cx="23.5" cy="18.5" r="1.5" fill="#3ca45c"/>'),
    4064: ("upload", f'<path d="M6 21 V26 H26 V21" stroke="{INK}"/><path d="M16 22 V7 M10 13 L16 7 L22 13" stroke="#1d5ea8"/>'),
    4038: ("flash", f'<rect x="5" y="5" width="22" height="22" rx="4" fill="#dde6f0" stroke="{INK}"/>'
                    '<path d="M18.5 8 L11 17.5 H16 L13.5 24 L21 14.5 H16 Z" fill="#e0533d" stroke="#a83524"/>'),
}


def gradient(top, bottom):
    return (f'<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def face(width, height, kind, glyph=""):
    top, bottom, edge, ink = FACES[kind]
    radius = min(7, height // 4)
    art = ""
    if glyph:
        scale = min(width, height) / 32
        dx, dy = (width - 32 * scale) / 2, (height - 32 * scale) / 2
        art = (f'<g transform="translate({dx:g} {dy:g}) scale({scale:g})" fill="none" stroke="{ink}" stroke-width="2.2"'
               f' stroke-linecap="round" stroke-linejoin="round">{glyph.replace("currentColor", ink)}</g>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
  {gradient(top, bottom)}
  <rect x="0.75" y="0.75" width="{width - 1.5}" height="{height - 1.5}" rx="{radius}" fill="url(#f)" stroke="{edge}" stroke-width="1.2"/>
  {art}
</svg>
'''


def entry(glyph):
    # The list copies its pictures without their alpha: the face is the list's own background.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="49" height="49" viewBox="0 0 32 32">
  <rect width="32" height="32" fill="{LIST}"/>
  <g stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round" fill="none">{glyph}</g>
</svg>
'''


def window_background():
    # The list covers the top 450 rows; the band below holds the buttons and the path strip.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="413" height="527">
  {gradient("#f4f8fc", "#dde6f0")}
  <rect x="0" y="0" width="413" height="527" fill="{LIST}"/>
  <rect x="0" y="450" width="413" height="77" fill="url(#f)"/>
  <path d="M0 450.5 H413" stroke="#9fb3c8"/>
  <rect x="117.5" y="489.5" width="291" height="31" rx="6" fill="#ffffff" stroke="#c3ccd5"/>
  <rect x="0.5" y="0.5" width="412" height="526" fill="none" stroke="#9fb3c8"/>
</svg>
'''


def page_frame():
    # The pages copy (12, 12)-(294, 363) with black as their transparent colour: the frame's face is
    # never pure black, and the title band leaves room for the page's own title text.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="306" height="374">
  <rect x="0.5" y="0.5" width="305" height="373" rx="10" fill="#f4f8fc" stroke="#9fb3c8"/>
  <path d="M0.5 56 V10.5 A10 10 0 0 1 10.5 0.5 H295.5 A10 10 0 0 1 305.5 10.5 V56 Z" fill="#dde6f0"/>
  <path d="M1 56.5 H305" stroke="#9fb3c8"/>
</svg>
'''


def progress_background():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="309" height="155">
  <rect x="0.5" y="0.5" width="308" height="154" rx="10" fill="#f4f8fc" stroke="#9fb3c8"/>
  <rect x="13.5" y="69.5" width="281" height="26" rx="5" fill="#ffffff" stroke="#c3ccd5"/>
</svg>
'''


def progress_bar():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="278" height="23">
  {gradient("#6aa8ea", "#1d5ea8")}
  <rect x="0" y="0" width="278" height="23" rx="4" fill="url(#f)"/>
</svg>
'''


def main():
    files = {}
    lines = ["# The resource window (onlineres): written by its tools/make_pictures.py."]

    def put(ident, name, width, height, text):
        files[name] = text
        lines.append(f"{ident} PNG {width} {height} {name}")

    put(4087, "res-window.svg", 413, 527, window_background())
    put(4084, "res-page-frame.svg", 306, 374, page_frame())
    put(4039, "res-progress.svg", 309, 155, progress_background())
    put(4040, "res-progress-bar.svg", 278, 23, progress_bar())
    put(4041, "res-cancel.svg", 83, 36, face(83, 36, "normal"))
    put(4042, "res-cancel-pressed.svg", 83, 36, face(83, 36, "pressed"))
    put(4023, "res-login-out.svg", 32, 32, face(32, 32, "normal", GLYPHS["LoginOut"]))
    put(4024, "res-login-in.svg", 32, 32, face(32, 32, "normal", GLYPHS["LoginIn"]))
    put(4083, "res-delete.svg", 30, 30, face(30, 30, "normal", GLYPHS["Delete"]))
    # Back and Forward: hover shares the pressed face's id, so only three faces each.
    for first, key in ((4025, "Retreat"), (4029, "Goahead")):
        for offset, kind in ((0, "normal"), (1, "pressed"), (3, "disabled")):
            put(first + offset, f"res-{key.lower()}-{kind}.svg", 32, 32, face(32, 32, kind, GLYPHS[key]))
    # Four faces per button family; the window draws the texts on the plain ones.
    families = [(4045, "page", 96, 40, ""), (4060, "exit", 24, 25, GLYPHS["Exit"]), (4070, "wide", 240, 30, ""),
                (4074, "select", 69, 29, ""), (4078, "tall", 240, 40, "")]
    for first, name, width, height, glyph in families:
        for offset, kind in enumerate(KINDS):
            put(first + offset, f"res-{name}-{kind}.svg", width, height, face(width, height, kind, glyph))
    for ident, (name, glyph) in ENTRIES.items():
        put(ident, f"res-entry-{name}.svg", 49, 49, entry(glyph))
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
