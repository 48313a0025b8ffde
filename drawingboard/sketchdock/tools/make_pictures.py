#!/usr/bin/env python3
"""Writes the drawing-board plug-in's SVG pictures into resources/pictures/ and prints their
pictures.txt lines: a face per button (normal, pressed, hovered, disabled by the id's offset), the
menu, bar and panel backgrounds, the option boxes and the example thumbnails. The ids come from the
plug-in's own tables (src/Commands.cpp), so a new row gets its picture by running this again."""
import os
import re
import sys

from example_thumbnails import thumbnail

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "src", "Commands.cpp")
OUT = os.path.join(HERE, "..", "..", "..", "resources", "pictures")

INK = "#24476b"
FACES = {
    "normal": ("#fbfdff", "#dde6f0", "#9fb3c8", INK),
    "pressed": ("#3d8ce0", "#1d5ea8", "#1d5ea8", "#ffffff"),
    "hover": ("#ffffff", "#cfe3f7", "#5b8fc4", INK),
    "disabled": ("#eef1f4", "#e2e6ea", "#c3ccd5", "#a6b1bc"),
}

# Vector glyphs in a 34 x 34 box, one per button key of the plug-in's tables: a key without one stops
# the script, so no button is left showing letters.
GLYPHS = {
    "Line": '<path d="M9 25 L25 9"/><circle cx="9" cy="25" r="1.6"/><circle cx="25" cy="9" r="1.6"/>',
    "StraightLine": '<path d="M6 28 L28 6"/>',
    "Ray": '<path d="M9 25 L28 6"/><circle cx="9" cy="25" r="1.6"/>',
    "Point": '<circle cx="17" cy="17" r="3"/>',
    "Circle": '<circle cx="17" cy="17" r="9"/>',
    "Arc": '<path d="M8 22 A10 10 0 0 1 26 22"/>',
    "2DCircle": '<ellipse cx="17" cy="17" rx="10" ry="6"/>',
    "Equtri": '<path d="M17 8 L26 24 L8 24 Z"/>',
    "RightTri": '<path d="M9 8 L9 25 L26 25 Z"/>',
    "IsoRightTri": '<path d="M9 9 L9 25 L25 25 Z"/>',
    "Square": '<rect x="9" y="9" width="16" height="16"/>',
    "Pentagon": '<path d="M17 8 L26 15 L22.5 25 L11.5 25 L8 15 Z"/>',
    "Hexagon": '<path d="M12 8 L22 8 L27 17 L22 26 L12 26 L7 17 Z"/>',
    "Pen": '<path d="M9 25 C12 18 16 22 19 15 S24 10 26 8"/>',
    "Text": '<path d="M10 10 H24 M17 10 V25"/>',
    "Eraser": '<path d="M11 22 L20 9 L26 13 L17 26 H11 Z"/>',
    "Select": '<path d="M11 8 L11 25 L15.5 20.5 L19 27 L21.5 26 L18 19.5 L24 19.5 Z"/>',
    "Undo": '<path d="M12 12 H20 A6 6 0 0 1 20 24 H12"/><path d="M15 8 L11 12 L15 16"/>',
    "Redo": '<path d="M22 12 H14 A6 6 0 0 0 14 24 H22"/><path d="M19 8 L23 12 L19 16"/>',
    "Exit": '<path d="M14 9 H9 V25 H14"/><path d="M16 17 H27 M23 13 L27 17 L23 21"/>',
    "Tetrahedron": '<path d="M17 7 L27 25 L7 25 Z M17 7 L17 25"/>',
    "Hexahedron": '<path d="M9 13 L17 9 L25 13 L25 23 L17 27 L9 23 Z M9 13 L17 17 L25 13 M17 17 V27"/>',
    "Perspective": '<path d="M9 12 L17 8 L25 12 L25 22 L17 26 L9 22 Z"/>',
    "Group": '<rect x="8" y="8" width="10" height="10"/><rect x="16" y="16" width="10" height="10"/>',
    "Set": '<circle cx="17" cy="17" r="4"/><path d="M17 7 V10 M17 24 V27 M7 17 H10 M24 17 H27"/>',
    # The main menu: each picture names its panel's kind of work.
    "Create": '<path d="M8 15 L14 12 L20 15 L20 23 L14 26 L8 23 Z M8 15 L14 18 L20 15 M14 18 V26"/>'
              '<path d="M25 6 V14 M21 10 H29"/>',
    "Make": '<path d="M7 24 L27 12 M10 8 L22 27"/><circle cx="17" cy="18" r="2.4"/>',
    "Animation": '<path d="M14 10 L25 17 L14 24 Z"/><path d="M6 12 H10 M5 17 H10 M6 22 H10"/>',
    "Function": '<path d="M8 27 V7 M6 25 H28"/><path d="M10 22 C14 8 18 8 20 16 S24 22 27 10"/>',
    "Shape": '<circle cx="12" cy="12" r="5"/><rect x="17" y="17" width="9" height="9"/>'
             '<path d="M22 7 L27 14 L17 14 Z"/>',
    "Edit": '<path d="M9 25 L10.5 20 L22 8.5 L25.5 12 L14 23.5 Z M19.5 11 L23 14.5"/><path d="M17 27 H27"/>',
    "Measure": '<path d="M6 21 L21 6 L28 13 L13 28 Z"/><path d="M11 16 L14 19 M14 13 L16 15 M17 10 L20 13 M20 7 L22 9"/>',
    "Translate": '<path d="M17 6 V28 M6 17 H28"/><path d="M14 9 L17 6 L20 9 M14 25 L17 28 L20 25 M9 14 L6 17 L9 20'
                 ' M25 14 L28 17 L25 20"/>',
    "View": '<path d="M6 12 H11 L13 9 H21 L23 12 H28 V26 H6 Z"/><circle cx="17" cy="18.5" r="4.5"/>',
    "Resource": '<path d="M7 11 V25 H27 V13 H16 L14 10 H8 Z"/><path d="M7 15 H27"/>',
    # The float bar: the figure's own operations.
    "Split": '<path d="M7 10 H15 V24 H7 Z M19 10 H27 V24 H19 Z"/><path d="M17 6 V8 M17 12 V14 M17 18 V20 M17 24 V26"/>',
    "PlanePoly": '<path d="M17 7 L27 14 L23 26 L11 26 L7 14 Z" fill="currentColor" fill-opacity="0.25"/>',
    "Turing": '<path d="M17 5 V29"/><path d="M23.5 14 A8 3.5 0 1 1 20 13.7"/><path d="M19 11 L21.5 13.7 L18.5 16"/>'
              '<path d="M17 9 L24 22 H17"/>',
    "RotateReset": '<path d="M10 12 A9 9 0 1 1 8.5 20"/><path d="M9 6 V12 H15"/><circle cx="17" cy="18" r="1.6"/>',
    "Layout": '<rect x="6" y="6" width="10" height="10"/><rect x="18" y="6" width="10" height="10"/>'
              '<rect x="6" y="18" width="10" height="10"/>',
    "HideXYZ": '<path d="M13 21 V6 M13 21 H28 M13 21 L6 28"/><path d="M11 8 L13 6 L15 8 M26 19 L28 21 L26 23"/>',
    # The sub-menu panels.
    "Copy": '<path d="M12 11 V7 H26 V22 H22"/><rect x="8" y="11" width="14" height="16" rx="1.5"/>',
    "Paste": '<rect x="9" y="9" width="16" height="19" rx="2"/><path d="M13 9 V7 H21 V9"/><path d="M13 16 H21 M13 21 H19"/>',
    "Delete": '<path d="M8 11 H26 M14 11 V8 H20 V11 M11 11 L12.5 27 H21.5 L23 11"/><path d="M15 15 V23 M19 15 V23"/>',
    "Show": '<path d="M5 17 C10 9 24 9 29 17 C24 25 10 25 5 17 Z"/><circle cx="17" cy="17" r="3.5"/>',
    "Hide": '<path d="M5 17 C10 9 24 9 29 17 C24 25 10 25 5 17 Z"/><path d="M7 27 L27 7"/>',
    "NPolygon": '<path d="M13 7 H21 L27 13 V21 L21 27 H13 L7 21 V13 Z"/>',
    "Octahedron": '<path d="M17 5 L27 17 L17 29 L7 17 Z M7 17 L14 20 L27 17 M17 5 L14 20 L17 29"/>',
    "Dodecahedron": '<path d="M17.0 6.5 L23.5 8.6 L27.5 14.1 L27.5 20.9 L23.5 26.4 L17.0 28.5 L10.5 26.4 L6.5 20.9'
                    ' L6.5 14.1 L10.5 8.6 Z M17.0 12.0 L22.2 15.8 L20.2 21.9 L13.8 21.9 L11.8 15.8 Z M17.0 12.0'
                    ' L17.0 6.5 M22.2 15.8 L27.5 14.1 M20.2 21.9 L23.5 26.4 M13.8 21.9 L10.5 26.4 M11.8 15.8 L6.5 14.1"/>',
    "Measurelength": '<path d="M7 14 V26 M27 14 V26 M9 20 H25"/><path d="M12 17 L9 20 L12 23 M22 17 L25 20 L22 23"/>',
    "MeasureAngle": '<path d="M27 25 H8 L22 9"/><path d="M16 25 A8 8 0 0 0 13.3 19"/>',
    "Area": '<rect x="8" y="8" width="18" height="18"/><path d="M8 16 L16 8 M8 24 L24 8 M14 26 L26 14"/>',
    "PoINTValue": '<path d="M8 27 V7 M7 26 H28"/><path d="M8 15 H20 V26" stroke-dasharray="2 2.5"/>'
                  '<circle cx="20" cy="15" r="2.2"/>',
    "Calculate": '<rect x="9" y="6" width="16" height="22" rx="2"/><path d="M12 10 H22 V14 H12 Z"/>'
                 '<path d="M13 19 H13.1 M17 19 H17.1 M21 19 H21.1 M13 24 H13.1 M17 24 H17.1 M21 24 H21.1"/>',
    "2DGrid": '<path d="M7 7 H27 V27 H7 Z M7 14 H27 M7 20.5 H27 M14 7 V27 M20.5 7 V27"/>',
    "3DGrid": '<path d="M12 9 H29 L22 25 H5 Z M8.5 17 H25.5 M17.7 9 L10.7 25 M23.3 9 L16.3 25"/>',
    "HideGrid": '<path d="M7 7 H27 V27 H7 Z M7 14 H27 M7 20.5 H27 M14 7 V27 M20.5 7 V27"/><path d="M5 29 L29 5"/>',
    "IntersectionLL": '<path d="M6 10 L28 24 M6 24 L28 10"/><circle cx="17" cy="17" r="2.4"/>',
    "IntersectionLP": '<path d="M5 22 L12 14 H29 L22 22 Z"/><path d="M17 5 V14 M17 22 V29"/><circle cx="17" cy="18" r="2"/>',
    "MidPoint": '<path d="M6 21 H28 M11 16 V18 M23 16 V18"/><circle cx="6" cy="21" r="1.6"/><circle cx="28" cy="21" r="1.6"/>'
                '<circle cx="17" cy="21" r="2.6"/>',
    "ThirdPoint": '<path d="M6 20 H28"/><circle cx="6" cy="20" r="1.6"/><circle cx="28" cy="20" r="1.6"/>'
                  '<circle cx="13.3" cy="20" r="2.2"/><circle cx="20.7" cy="20" r="2.2"/>',
    "NPoint": '<path d="M6 20 H28"/><circle cx="6" cy="20" r="1.6"/><circle cx="28" cy="20" r="1.6"/>'
              '<circle cx="11.5" cy="20" r="1.8"/><circle cx="17" cy="20" r="1.8"/><circle cx="22.5" cy="20" r="1.8"/>',
    "PlumbPointLine": '<path d="M5 25 H29 M17 8 V25"/><path d="M17 21 H21 V25"/><circle cx="17" cy="8" r="2"/>',
    "PlumbPointPlane": '<path d="M5 26 L11 19 H29 L23 26 Z"/><path d="M17 7 V22.5"/><circle cx="17" cy="7" r="2"/>',
    "Parallelline": '<path d="M6 15 L28 7 M6 27 L28 19"/><circle cx="17" cy="23" r="2"/>',
    "Bisect": '<path d="M27 27 H7 L21 9"/><path d="M7 27 L27 17.3" stroke-dasharray="2.5 3"/>',
    "Offset": '<rect x="5" y="17" width="9" height="9" stroke-dasharray="2 2.2"/><rect x="20" y="17" width="9" height="9"/>'
              '<path d="M7 10 H25 M22 7 L25 10 L22 13"/>',
    "Rotate": '<path d="M17 11 L23 17 L17 23 L11 17 Z"/><path d="M26.5 14 A10 10 0 1 1 21 7.8"/><path d="M17.5 5.5 L21 7.8 L18.5 11"/>',
    "AxisMove": '<path d="M5 27 L29 7" stroke-dasharray="2.5 2.5"/><circle cx="11" cy="22" r="2.2"/><path d="M14 19.5 L22 12.8"/>'
                '<path d="M18 12.3 L22 12.8 L21.7 16.8"/>',
    "SetCoord": '<path d="M8 27 V7 M7 26 H28"/><circle cx="20" cy="14" r="2.2"/><path d="M20 8 V10.5 M20 17.5 V20 M14 14 H16.5 M23.5 14 H26"/>',
    "FreeMove": '<circle cx="17" cy="17" r="2.4"/><path d="M17 5 V11 M17 23 V29 M5 17 H11 M23 17 H29"/>'
                '<path d="M14.5 7.5 L17 5 L19.5 7.5 M14.5 26.5 L17 29 L19.5 26.5 M7.5 14.5 L5 17 L7.5 19.5 M26.5 14.5 L29 17 L26.5 19.5"/>',
    "AxisRotate": '<path d="M17 5 V29" stroke-dasharray="2.5 2.5"/><path d="M26 17 A9 4 0 1 1 22.1 13.7"/><path d="M18.8 12 L22.1 13.7 L19.5 16"/>',
    "FreeRotate": '<path d="M8 15 A9 9 0 0 1 25 12"/><path d="M26 19 A9 9 0 0 1 9 22"/><path d="M21 11.5 L25 12 L25.5 8 M13 22.5 L9 22 L8.5 26"/>',
    "BallIncribe": '<rect x="7" y="7" width="20" height="20"/><circle cx="17" cy="17" r="10"/>',
    "Coordinates": '<path d="M8 27 V7 M7 26 H28"/><path d="M6 9 L8 7 L10 9 M26 24 L28 26 L26 28"/><path d="M10 22 C14 10 20 10 26 14"/>',
    "MoveAnimate": '<circle cx="22" cy="17" r="5"/><path d="M6 13 H13 M4 17 H14 M6 21 H13"/>',
    "RotateAnimate": '<path d="M26 17 A9 9 0 1 1 23 10.3"/><path d="M19 9.2 L23 10.3 L23.5 14.3"/><path d="M15 13 L21 17 L15 21 Z"/>',
    "Spoor": '<path d="M6 26 C10 10 20 28 26 10" stroke-dasharray="0.5 3.5"/><circle cx="26" cy="10" r="2.4"/>',
    "ConeCurvise": '<path d="M17 5 V29 M5 17 H29"/><ellipse cx="17" cy="17" rx="10" ry="6"/>',
    "Parabola": '<path d="M7 6 V28 M5 26 H29"/><path d="M11 8 Q19 40 27 8"/>',
    # The Create panel: faces on curves, the turning axis and the figure buttons.
    "PlaneArc": '<path d="M9 25 H26 A17 17 0 0 0 9 8 Z" fill="currentColor" fill-opacity="0.25"/>',
    "PlaneArcfront": '<path d="M9 24 A10 10 0 1 1 25 24 Z" fill="currentColor" fill-opacity="0.25"/>',
    "PlaneArcBack": '<path d="M7 14 Q17 2 27 14 V26 H7 Z" fill="currentColor" fill-opacity="0.25"/>'
                    '<path d="M12 9.6 V26 M17 8 V26 M22 9.6 V26" stroke-width="1.2"/>',
    "PlaneArcArc": '<path d="M7 12 Q17 3 27 12 V24 Q17 15 7 24 Z" fill="currentColor" fill-opacity="0.25"/>'
                   '<path d="M12 8.2 V20.2 M17 7.5 V19.5 M22 8.2 V20.2" stroke-width="1.2"/>',
    "PlanePArc": '<path d="M17 6 L27 24 A10 4 0 0 1 7 24 Z" fill="currentColor" fill-opacity="0.25"/>'
                 '<circle cx="17" cy="6" r="1.6"/>',
    "Setroteateaxis": '<path d="M17 5 V29"/><circle cx="17" cy="5.5" r="1.6"/><circle cx="17" cy="28.5" r="1.6"/>'
                      '<path d="M24.5 15 A8 3.5 0 1 1 20 11.7"/><path d="M18.8 9.2 L21.5 11.8 L18.5 14"/>',
    "AutoAnimation": '<rect x="5" y="9" width="24" height="16" rx="4"/><path d="M14.5 13 L21 17 L14.5 21 Z"/>',
    "Visible": '<rect x="5" y="9" width="24" height="16" rx="4"/>'
               '<path d="M9.5 17 C13 12.5 21 12.5 24.5 17 C21 21.5 13 21.5 9.5 17 Z"/><circle cx="17" cy="17" r="1.6"/>',
    "TextButton": '<rect x="5" y="9" width="24" height="16" rx="4"/><path d="M12 13.5 H22 M17 13.5 V21"/>',
    # The Make panel: centres, the label and the marks.
    "CenterPoint": '<path d="M9 13 L17 9 L25 13 L25 23 L17 27 L9 23 Z"/>'
                   '<path d="M9 13 L17 17 L25 13 M17 17 V27" stroke-width="1.2" stroke-dasharray="1.8 2"/>'
                   '<circle cx="17" cy="18" r="2.6" fill="currentColor"/>',
    "FreeCenterPoint": '<path d="M8 9 L17 18 M27 12 L17 18 M10 27 L17 18 M26 25 L17 18" stroke-width="1.2"'
                       ' stroke-dasharray="1.8 2"/><circle cx="8" cy="9" r="1.8"/><circle cx="27" cy="12" r="1.8"/>'
                       '<circle cx="10" cy="27" r="1.8"/><circle cx="26" cy="25" r="1.8"/>'
                       '<circle cx="17" cy="18" r="2.8" fill="currentColor"/>',
    "Lable": '<path d="M6 17 L12 10 H28 V24 H12 Z"/><circle cx="12.5" cy="17" r="1.8"/><path d="M17 17 H24"/>',
    "ArcFlag": '<path d="M28 26 H7 L20 8"/><path d="M15 26 A8 8 0 0 0 11.7 19.5 M19 26 A12 12 0 0 0 14 16.3"/>',
    "AngleFlag": '<path d="M8 6 V26 H28"/><path d="M8 18 H16 V26"/>',
    "EqualFlag": '<path d="M6 11 H28 M6 24 H28 M17 7 V15 M17 20 V28"/>',
    # The Translate panel: the cut, turning about a point and the alignments.
    "Inice": '<path d="M9 12 L17 8 L25 12 L25 23 L17 27 L9 23 Z M9 12 L17 16 L25 12 M17 16 V27"/>'
             '<path d="M5 19.5 L17 13.5 L29 19.5 L17 25.5 Z" fill="currentColor" fill-opacity="0.3" stroke-width="1.4"/>',
    "AxisPointRotate": '<path d="M17 17 H27" stroke-dasharray="2 2.2"/><path d="M27 17 A10 10 0 1 1 17 7"/>'
                       '<path d="M13.5 4 L17 7 L13.5 10"/><circle cx="17" cy="17" r="2.6" fill="currentColor"/>',
    "AlignPTOP": '<circle cx="8" cy="25" r="2.6"/><circle cx="26" cy="9" r="2.6" fill="currentColor"/>'
                 '<path d="M10.5 22.5 L22.5 12 M17 12.2 L22.5 12 L22.3 17.5"/>',
    "AlignGeomertycenter": '<path d="M9 11 L24 8 L26 24 L8 26 Z" stroke-width="1.4" stroke-dasharray="2 2.2"/>'
                           '<path d="M17 10 V24 M10 17 H24"/><circle cx="17" cy="17" r="2.4" fill="currentColor"/>',
    "AlignScreenCenter": '<rect x="5" y="6" width="24" height="17" rx="2"/><path d="M12 28 H22 M17 23 V28"/>'
                         '<path d="M17 10 V19 M12.5 14.5 H21.5"/>',
    # The Animation panel.
    "ShowHideAnimate": '<path d="M5 17 C10 9 24 9 29 17 C24 25 10 25 5 17 Z"/><circle cx="17" cy="17" r="3.5"/>'
                       '<path d="M7 27 L27 7" stroke-dasharray="2.5 2.5"/>',
    "ColorAnimate": '<circle cx="13" cy="13" r="6.5"/><circle cx="21" cy="13" r="6.5"/><circle cx="17" cy="20" r="6.5"/>',
    "ArcAnimate": '<path d="M7 26 H28"/><path d="M7 26 L13.5 8.2" stroke-dasharray="2.4 2.4"/>'
                  '<path d="M20 26 A13 13 0 0 0 16.2 16.8 M16.5 20.8 L16.2 16.8 L20.2 17.2"/>',
    "SpoorCal": '<path d="M8 27 V7 M7 26 H28"/><path d="M11 22 C14 8 20 26 26 10" stroke-dasharray="0.5 3"/>'
                '<circle cx="26" cy="10" r="2.2"/>',
    # The Function panel.
    "ParamFunction": '<path d="M17 5 V29 M5 17 H29" stroke-width="1.2"/>'
                     '<path d="M17 17 C21 9 28 10 28 17 C28 24 21 25 17 17 C13 9 6 10 6 17 C6 24 13 25 17 17 Z"/>',
    "AddParam": '<path d="M6 17 H28 M6 13 V21 M28 13 V21"/><circle cx="20" cy="17" r="3.6" fill="currentColor"/>',
    "AddPoint": '<path d="M11 8 Q5 17 11 26 M23 8 Q29 17 23 26"/><circle cx="17" cy="17" r="2.6" fill="currentColor"/>',
    "AddSingleParamPoint": '<path d="M6 26 C10 8 22 8 28 22"/><circle cx="16.5" cy="13" r="2.8" fill="currentColor"/>',
    "AddDoubleParamPoint": '<path d="M5 25 L11 11 H29 L23 25 Z"/><path d="M13 18 H23 M15 22 L19 14" stroke-width="1.2"/>'
                           '<circle cx="17" cy="18" r="2.6" fill="currentColor"/>',
    # The View panel: how hidden edges show.
    "Natural": '<path d="M7 13 H21 V27 H7 Z" fill="currentColor" fill-opacity="0.25"/>'
               '<path d="M7 13 L13 7 H27 V21 L21 27 M21 13 L27 7 M13 7 V21 H27 M7 27 L13 21"/>',
    "VirtualReal": '<path d="M7 13 H21 V27 H7 Z M7 13 L13 7 H27 V21 L21 27 M21 13 L27 7"/>'
                   '<path d="M13 7 V21 H27 M7 27 L13 21" stroke-width="1.6" stroke-dasharray="2 2.2"/>',
    "Keepout": '<path d="M7 13 H21 V27 H7 Z M7 13 L13 7 H27 V21 L21 27 M21 13 L27 7"/>',
    # The Set panel's tabs.
    "BasicSet": '<path d="M6 10 H28 M6 17 H28 M6 24 H28"/><circle cx="12" cy="10" r="2.8" fill="currentColor"/>'
                '<circle cx="22" cy="17" r="2.8" fill="currentColor"/><circle cx="15" cy="24" r="2.8" fill="currentColor"/>',
    "ShapeSet": '<circle cx="8" cy="9" r="1.3" fill="currentColor"/><circle cx="16" cy="9" r="2.2" fill="currentColor"/>'
                '<circle cx="25" cy="9" r="3.2" fill="currentColor"/><path d="M6 18 H28" stroke-dasharray="3 2.6"/>'
                '<path d="M6 26 H27 M23 22.5 L27 26 L23 29.5"/>',
    "PoloySet": '<path d="M7 14 H20 V27 H7 Z M7 14 L14 7 H27 V20 L20 27 M20 14 L27 7"/>'
                '<path d="M7 18.3 H20 M7 22.7 H20 M11.3 14 V27 M15.7 14 V27" stroke-width="1.1"/>',
    "ColorSet": '<path d="M17 6 C9.5 6 5 11.5 5 17 C5 23 10 28 15.5 28 C18.5 28 18.5 25.5 17.5 23.5 C16.5 21.5 18 19.5'
                ' 21 19.5 H24.5 C27 19.5 29 17.5 29 15 C29 10 24 6 17 6 Z"/><circle cx="11" cy="14.5" r="1.6"/>'
                '<circle cx="16.5" cy="10.5" r="1.6"/><circle cx="22.5" cy="12" r="1.6"/><circle cx="10.5" cy="21" r="1.6"/>',
    "FontSet": '<path d="M6 26 L13 8 L20 26 M8.7 19.5 H17.3"/><circle cx="24" cy="23" r="3" stroke-width="1.8"/>'
               '<path d="M27 20 V26" stroke-width="1.8"/>',
    # The help option.
    "ShowHelp": '<path d="M12.5 13 A4.5 4.5 0 1 1 19 17 C17.5 18 17 19 17 21"/><path d="M17 25.5 V25.6"/>',
}
# The samples panel's groups show the figure their samples are about.
GLYPHS["Triangle"] = GLYPHS["Equtri"]
GLYPHS["SolidFigure"] = GLYPHS["Hexahedron"]


def face(side, kind, glyph):
    top, bottom, edge, ink = FACES[kind]
    # Glyphs fill a face with "currentColor", which stands for the face's own ink.
    art = glyph.replace("currentColor", ink)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 34 34">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
  <rect x="1" y="1" width="32" height="32" rx="7" fill="url(#f)" stroke="{edge}" stroke-width="1.2"/>
  <g fill="none" stroke="{ink}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round">{art}</g>
</svg>
'''


def panel(width, height, title_band=False, handle=False):
    extra = ""
    if handle:
        cy = height // 2
        extra = (f'<rect x="137" y="{cy - 48}" width="24" height="96" rx="6" fill="#c9d8e8" stroke="#8aa3bd"/>'
                 f'<path d="M153 {cy - 8} L145 {cy} L153 {cy + 8}" fill="none" stroke="{INK}" stroke-width="2.2"/>')
    band = f'<rect x="0" y="79" width="{width}" height="21" fill="#e8eff7"/>' if title_band else ""
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
  <rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="10" fill="#f4f8fc" fill-opacity="0.96" stroke="#9fb3c8"/>
  {band}{extra}
</svg>
'''


def option(checked):
    mark = f'<path d="M9 17 L15 23 L25 11" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>' if checked else ""
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="35" height="35" viewBox="0 0 34 34">
  <rect x="5" y="5" width="24" height="24" rx="4" fill="#ffffff" stroke="#5b7a99" stroke-width="1.6"/>{mark}
</svg>
'''


def glyph_of(key):
    if key not in GLYPHS:
        sys.exit(f"make_pictures: no glyph for the button key {key!r}; add one to GLYPHS")
    return GLYPHS[key]


def main():
    source = open(TABLES, encoding="utf-8").read()
    rows = re.findall(r'\{(\d+), L"([^"]+)", (\d+)\}', source)
    thumbs = re.findall(r'\{L"([^"]+)", (\d+), "', source)
    lines = ["# The drawing-board plug-in (drawingboard/sketchdock): written by its tools/make_pictures.py."]
    files = {}

    def put(name, text):
        files[name] = text

    seen = set()
    for ident, key, pic in rows:
        n = int(pic)
        if n in seen or n in (61830, 61836):
            continue
        seen.add(n)
        glyph = glyph_of(key)
        for offset, kind in enumerate(("normal", "pressed", "hover", "disabled")):
            name = f"sk-{n}-{kind}.svg"
            put(name, face(49, kind, glyph))
            lines.append(f"{n + offset} PNG 49 49 {name}")
    for n, help_face in ((61830, False), (61836, True)):
        put(f"sk-{n}-box.svg", face(35, "normal", glyph_of("ShowHelp")) if help_face else option(False))
        put(f"sk-{n}-checked.svg", face(35, "pressed", glyph_of("ShowHelp")) if help_face else option(True))
        lines.append(f"{n} PNG 35 35 sk-{n}-box.svg")
        lines.append(f"{n + 5} PNG 35 35 sk-{n}-checked.svg")
    backgrounds = [(1001, 4096, 100, "menu"), (59100, 166, 489, "floatbar"), (59000, 299, 210, "edit"),
                   (60200, 420, 434, "shape"), (59010, 561, 361, "create"), (59020, 420, 430, "make"),
                   (59050, 421, 361, "translate"), (59060, 299, 210, "animation"), (59040, 299, 210, "measure"),
                   (59070, 491, 215, "function"), (59030, 350, 288, "view"), (59080, 420, 434, "resource"),
                   (61605, 420, 434, "set"), (61606, 420, 434, "set-shapes")]
    for n, w, h, name in backgrounds:
        put(f"sk-bg-{name}.svg", panel(w, h, title_band=(n == 1001), handle=(n == 59100)))
        lines.append(f"{n} PNG {w} {h} sk-bg-{name}.svg")
    for key, n in thumbs:
        name = f"sk-example-{n}.svg"
        put(name, thumbnail(key))
        lines.append(f"{n} PNG 60 60 {name}")
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
