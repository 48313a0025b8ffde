"""The example browser's thumbnails: each example's own figure as a small line drawing, from the same
corners, centres and solids examples/MakeExamples.cpp builds it from. A scene is a list of strokes in
figure units (page units, y down); the drawing is fitted into the 60 x 60 tile.

Space figures are drawn as a textbook draws them: planes and lines in the oblique (cabinet) view, balls
and solids of revolution seen a little from above, with the far halves of their circles dashed."""
import math

INK = "#24476b"
SIDE = 60
MARGIN = 8


class Scene:
    def __init__(self):
        self.strokes = []  # (points, closed, dashed, width)
        self.dots = []
        self.arrows = []  # (from, to): an axis with its head at `to`

    def line(self, *points, closed=False, dashed=False, width=1.7):
        self.strokes.append((list(points), closed, dashed, width))

    def polygon(self, *points, dashed=False):
        self.line(*points, closed=True, dashed=dashed)

    def dot(self, p):
        self.dots.append(p)

    def arrow(self, a, b):
        self.arrows.append((a, b))

    def svg(self):
        every = [p for s in self.strokes for p in s[0]] + self.dots + [p for a in self.arrows for p in a]
        xs, ys = [p[0] for p in every], [p[1] for p in every]
        span = max(max(xs) - min(xs), max(ys) - min(ys), 1e-6)
        k = (SIDE - 2 * MARGIN) / span
        ox = SIDE / 2 - k * (max(xs) + min(xs)) / 2
        oy = SIDE / 2 - k * (max(ys) + min(ys)) / 2

        def at(p):
            return ox + k * p[0], oy + k * p[1]

        def path(points, closed):
            text = " ".join(f"{'M' if i == 0 else 'L'}{x:.1f} {y:.1f}" for i, (x, y) in
                            enumerate(at(p) for p in points))
            return text + (" Z" if closed else "")

        art = []
        for points, closed, dashed, width in self.strokes:
            dash = ' stroke-dasharray="2.2 2"' if dashed else ""
            art.append(f'<path d="{path(points, closed)}" stroke-width="{width}"{dash}/>')
        for a, b in self.arrows:
            (x0, y0), (x1, y1) = at(a), at(b)
            length = math.hypot(x1 - x0, y1 - y0)
            ux, uy = (x1 - x0) / length, (y1 - y0) / length
            head = [(x1 - 4 * ux + 2.5 * uy, y1 - 4 * uy - 2.5 * ux), (x1, y1),
                    (x1 - 4 * ux - 2.5 * uy, y1 - 4 * uy + 2.5 * ux)]
            # Ticks every 6 pixels from the origin, short of the head.
            ticks = "".join(f" M{x0 + t * ux - 1.5 * uy:.1f} {y0 + t * uy + 1.5 * ux:.1f}"
                            f" L{x0 + t * ux + 1.5 * uy:.1f} {y0 + t * uy - 1.5 * ux:.1f}"
                            for t in range(6, int(length) - 6, 6))
            art.append(f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} M' +
                       " L".join(f"{x:.1f} {y:.1f}" for x, y in head) + ticks + '" stroke-width="1.5"/>')
        for p in self.dots:
            x, y = at(p)
            art.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="2" fill="{INK}" stroke="none"/>')
        return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE}" height="{SIDE}">
  <rect x="1" y="1" width="58" height="58" rx="6" fill="#ffffff" stroke="#9fb3c8"/>
  <g fill="none" stroke="{INK}" stroke-linecap="round" stroke-linejoin="round">{"".join(art)}</g>
</svg>
'''


# ---- the flat figures, in the examples' page units ----

A, B = (250, 420), (550, 420)
APEX = (330, 200)


def polar(centre, r, degrees):
    a = math.radians(degrees)
    return centre[0] + r * math.cos(a), centre[1] - r * math.sin(a)


def incentre(a, b, c):
    la, lb, lc = math.dist(b, c), math.dist(a, c), math.dist(a, b)
    s = la + lb + lc
    return (la * a[0] + lb * b[0] + lc * c[0]) / s, (la * a[1] + lb * b[1] + lc * c[1]) / s


def circumcentre(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    sq = [p[0] ** 2 + p[1] ** 2 for p in (a, b, c)]
    return ((sq[0] * (b[1] - c[1]) + sq[1] * (c[1] - a[1]) + sq[2] * (a[1] - b[1])) / d,
            (sq[0] * (c[0] - b[0]) + sq[1] * (a[0] - c[0]) + sq[2] * (b[0] - a[0])) / d)


def orthocentre(a, b, c):
    o = circumcentre(a, b, c)
    return a[0] + b[0] + c[0] - 2 * o[0], a[1] + b[1] + c[1] - 2 * o[1]


def mid(p, q):
    return (p[0] + q[0]) / 2, (p[1] + q[1]) / 2


def triangle(*corners):
    s = Scene()
    s.polygon(*corners)
    return s


def with_centre(centre_of):
    s = triangle(A, B, APEX)
    centre = centre_of(A, B, APEX)
    for corner in (A, B, APEX):
        s.line(corner, centre, width=1.2)
    s.dot(centre)
    return s


def medians():
    s = triangle(A, B, APEX)
    for corner, m in ((A, mid(B, APEX)), (B, mid(A, APEX)), (APEX, mid(A, B))):
        s.line(corner, m, width=1.2)
    return s


def pair(first, second, centre=None, axis=None):
    s = Scene()
    s.polygon(*first)
    s.polygon(*second)
    if centre:
        s.dot(centre)
    if axis:
        s.line(*axis, dashed=True, width=1.2)
    return s


def parallelogram(a, b, degrees):
    p0 = (300, 420)
    p1 = (p0[0] + a, p0[1])
    d = polar((0, 0), b, degrees)
    s = Scene()
    s.polygon(p0, p1, (p1[0] + d[0], p1[1] + d[1]), (p0[0] + d[0], p0[1] + d[1]))
    return s


def axes(origin, *ends):
    s = Scene()
    for end in ends:
        s.arrow(origin, end)
    return s


# ---- the space figures ----

def cabinet(p):
    """A point of space (x across, y up, z towards the back) in the oblique view, page units, y down."""
    x, y, z = p
    return x + 0.35 * z, -(y + 0.35 * z)


def seen_from_above(p):
    """A point of space (x across, y up, z towards the viewer) turned 30 degrees about the upright and
    seen from 20 degrees above; page units, y down, and its depth (positive behind the centre)."""
    x, y, z = p
    yaw, tilt = math.radians(30), math.radians(20)
    xr, zr = x * math.cos(yaw) + z * math.sin(yaw), -x * math.sin(yaw) + z * math.cos(yaw)
    return (xr, -(y * math.cos(tilt) - zr * math.sin(tilt))), -(zr * math.cos(tilt) + y * math.sin(tilt))


def flat(points):
    return [seen_from_above(p)[0] for p in points]


def ring(s, y, r):
    """A level circle of radius r about the upright at height y; its far half dashed."""
    steps = 48
    points = [seen_from_above((r * math.cos(2 * math.pi * i / steps), y, r * math.sin(2 * math.pi * i / steps)))
              for i in range(steps + 1)]
    run, behind = [], None
    for screen, depth in points:
        if behind is not None and (depth > 0) != behind:
            s.line(*run, screen, dashed=behind, width=1.4)
            run = []
        run.append(screen)
        behind = depth > 0
    s.line(*run, dashed=behind, width=1.4)


def ball(s, r, y=0):
    """The outline of a ball about (0, y, 0) and its equator."""
    centre = seen_from_above((0, y, 0))[0]
    s.line(*[(centre[0] + r * math.cos(a), centre[1] + r * math.sin(a))
             for a in (2 * math.pi * i / 64 for i in range(65))], width=1.4)
    ring(s, y, r)


def revolution(*levels):
    """A solid turned about the upright: (height, radius) from the bottom up; its rings and outline."""
    s = Scene()
    for y, r in levels:
        if r > 0:
            ring(s, y, r)
    for side in (1, -1):
        s.line(*[(side * r, -y * math.cos(math.radians(20))) for y, r in levels])
    return s


def wire(s, corners, edge):
    for i, p in enumerate(corners):
        for q in corners[i + 1:]:
            if abs(math.dist(p, q) - edge) < 0.5:
                s.line(*flat([p, q]), width=1.4)


def box(s, a, b, c):
    corners = [(x, y, z) for x in (-a, a) for y in (-b, b) for z in (-c, c)]
    for i, p in enumerate(corners):
        for q in corners[i + 1:]:
            if sum(u != v for u, v in zip(p, q)) == 1:
                s.line(*flat([p, q]), width=1.4)


def space_plane(s, y, tilt=0):
    """A plane of the examples (150 by 100 about the upright, at height y, its right edge raised by tilt)."""
    s.polygon(*[cabinet(p) for p in ((-150, y, -100), (150, y + tilt, -100), (150, y + tilt, 100), (-150, y, 100))])


def planes(*tilts_and_heights):
    s = Scene()
    for y, tilt in tilts_and_heights:
        space_plane(s, y, tilt)
    return s


def lines_in_space(*segments, plane=False):
    s = Scene()
    if plane:
        space_plane(s, 0)
    for a, b in segments:
        s.line(cabinet(a), cabinet(b))
    return s


def line_through_plane():
    s = Scene()
    space_plane(s, 0)
    low, high = (-50, -100, 0), (50, 150, 0)
    crossing = (low[0] + (high[0] - low[0]) * 0.4, 0, 0)
    s.line(cabinet(low), cabinet(crossing), dashed=True)
    s.line(cabinet(crossing), cabinet(high))
    s.dot(cabinet(crossing))
    return s


def ball_with(add):
    s = Scene()
    ball(s, 120)
    add(s)
    return s


H = 120 / math.sqrt(3)

SCENES = {
    "Axis": lambda: axes((400, 300), (650, 300)),
    "FourCoordinate": lambda: axes((400, 300), (600, 300), (400, 100), (200, 300), (400, 500)),
    "LongerCoordinate": lambda: axes((400, 300), (750, 300), (400, 40), (50, 300), (400, 560)),
    "LongerCoordinate2": lambda: axes((100, 500), (750, 500), (100, 40)),
    "3DCoordniates": lambda: axes((400, 300), (600, 300), (400, 100), (400 - 120, 300 + 120)),
    "EquilateralTriangle": lambda: triangle(A, B, polar(A, 300, 60)),
    "IsoscelesTriangle": lambda: triangle(A, B, (400, 180)),
    "IsoscelesRightTriangle": lambda: triangle(A, B, (400, 270)),
    "75DegIsoscelesTriangle": lambda: triangle((325, 500), (475, 500),
                                               (400, 500 - 75 * math.tan(math.radians(75)))),
    "RightTriangle": lambda: triangle(A, B, (250, 220)),
    "30DegreeRightTriangle": lambda: triangle(A, B, (250, 420 - 300 * math.tan(math.radians(30)))),
    "IncenterTriangle": lambda: with_centre(incentre),
    "CircumcenterTriangle": lambda: with_centre(circumcentre),
    "OrthocenterTriangle": lambda: with_centre(orthocentre),
    "CenterTriangle": medians,
    "CongruentTriangle": lambda: pair([(100, 400), (300, 400), (160, 250)], [(450, 400), (650, 400), (510, 250)]),
    "SimilarTriangles": lambda: pair([(100, 400), (250, 400), (145, 290)], [(400, 400), (700, 400), (490, 180)]),
    "CenterSymmetricalTriangles": lambda: pair([(200, 300), (380, 300), (260, 180)],
                                               [(600, 300), (420, 300), (540, 420)], centre=(400, 300)),
    "AxisymmetricTriangles": lambda: pair([(380, 400), (200, 400), (300, 200)], [(420, 400), (600, 400), (500, 200)],
                                          axis=((400, 150), (400, 450))),
    "Square": lambda: parallelogram(250, 250, 90),
    "Rectangle": lambda: parallelogram(350, 200, 90),
    "Parallelogram": lambda: parallelogram(300, 200, 60),
    "30DegreeParallelogram": lambda: parallelogram(300, 200, 30),
    "60DegreeParallelogram": lambda: parallelogram(300, 200, 60),
    "60DegreeRhombus": lambda: parallelogram(250, 250, 60),
    "30DegreeRhombus": lambda: parallelogram(250, 250, 30),
    "\\u03b1\\u03b2Plane": lambda: planes((0, 0), (120, 0)),
    "ThreeLines": lambda: lines_in_space(*[((x, 0, -150), (x, 0, 150)) for x in (-100, 0, 100)]),
    "TwoPlanes": lambda: planes((0, 0), (0, 150)),
    "Skewlines": lambda: lines_in_space(((-150, 0, 0), (150, 0, 0)), ((0, 100, -150), (0, 100, 150))),
    "Skewlines2": lambda: lines_in_space(((-150, 0, -50), (150, 0, 50)), ((-100, 120, 100), (100, 120, -100)),
                                         plane=True),
    "Ball": lambda: ball_with(lambda s: None),
    "LinePlane": line_through_plane,
    "DoublePlane": lambda: planes((0, 0), (0, -150)),
    "Cylinder": lambda: revolution((-100, 100), (100, 100)),
    "Cone": lambda: revolution((-80, 100), (130, 0)),
    "Roundtable": lambda: revolution((-80, 120), (80, 60)),
    "BallHedra": lambda: ball_with(lambda s: box(s, H, H, H)),
    "BallHedra2": lambda: ball_with(lambda s: wire(s, [(120, 0, 0), (-120, 0, 0), (0, 120, 0), (0, -120, 0),
                                                       (0, 0, 120), (0, 0, -120)], 120 * math.sqrt(2))),
    "Balltet": lambda: ball_with(lambda s: wire(s, [(H, H, H), (H, -H, -H), (-H, H, -H), (-H, -H, H)],
                                                2 * H * math.sqrt(2))),
    "Inscribe": lambda: (lambda s: (ball(s, 100), box(s, 100, 100, 100), s)[2])(Scene()),
    "Bescribe": lambda: (lambda s: (ball(s, 130), box(s, 100, 60, 50), s)[2])(Scene()),
    "BTangent": lambda: tangent_plane(),
}


def tangent_plane():
    s = Scene()
    ball(s, 100)
    s.polygon(*flat([(-180, -100, -150), (180, -100, -150), (180, -100, 150), (-180, -100, 150)]))
    s.dot(seen_from_above((0, -100, 0))[0])
    return s


def thumbnail(key):
    """The thumbnail of the example the browser lists under `key`; a key without a scene is an error, so a
    new example gets its drawing before it is listed."""
    return SCENES[key]().svg()
