// Reading a presentation package into the deck model.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "Styles.h"
#include "Xml.h"
#include "deckmodel/Deck.h"

namespace deck {

namespace {

// Turns the bytes of a presentation package into a Deck. LoadDeckFile checks the file's size and
// hands its bytes to LoadDeck, which turns down compound files, opens the Package and runs one
// Reader over it. The Reader walks the slide list; a slide asks for its layout and the layout for
// its master, and both are cached by part name so that slides share them. Text, colours and boxes
// are layered from master to layout to slide with the nearer statement winning, so a master's
// theme and colour map must be filled before its shapes are read.
constexpr float kMaxCoordinate = 1e6f;  // points; anything larger is treated as damage

// The table style decks name most (PowerPoint's default) without always writing it out: a header row of
// the accent colour with light bold text, light bands, white borders.
constexpr const char* kBuiltInTableStyles =
    "<a:tblStyleLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
    "<a:tblStyle styleId=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\" styleName=\"Medium Style 2 - Accent 1\">"
    "<a:wholeTbl><a:tcTxStyle><a:schemeClr val=\"dk1\"/></a:tcTxStyle><a:tcStyle><a:tcBdr><a:left><a:ln w=\"12700\">"
    "<a:solidFill><a:schemeClr val=\"lt1\"/></a:solidFill></a:ln></a:left></a:tcBdr><a:fill><a:solidFill>"
    "<a:schemeClr val=\"accent1\"><a:tint val=\"20000\"/></a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:wholeTbl>"
    "<a:band1H><a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val=\"accent1\"><a:tint val=\"40000\"/>"
    "</a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:band1H>"
    "<a:band1V><a:tcStyle><a:tcBdr/><a:fill><a:solidFill><a:schemeClr val=\"accent1\"><a:tint val=\"40000\"/>"
    "</a:schemeClr></a:solidFill></a:fill></a:tcStyle></a:band1V>"
    "<a:lastCol><a:tcTxStyle b=\"on\"><a:schemeClr val=\"lt1\"/></a:tcTxStyle><a:tcStyle><a:tcBdr/><a:fill><a:solidFill>"
    "<a:schemeClr val=\"accent1\"/></a:solidFill></a:fill></a:tcStyle></a:lastCol>"
    "<a:firstCol><a:tcTxStyle b=\"on\"><a:schemeClr val=\"lt1\"/></a:tcTxStyle><a:tcStyle><a:tcBdr/><a:fill><a:solidFill>"
    "<a:schemeClr val=\"accent1\"/></a:solidFill></a:fill></a:tcStyle></a:firstCol>"
    "<a:lastRow><a:tcTxStyle b=\"on\"><a:schemeClr val=\"lt1\"/></a:tcTxStyle><a:tcStyle><a:tcBdr/><a:fill><a:solidFill>"
    "<a:schemeClr val=\"accent1\"/></a:solidFill></a:fill></a:tcStyle></a:lastRow>"
    "<a:firstRow><a:tcTxStyle b=\"on\"><a:schemeClr val=\"lt1\"/></a:tcTxStyle><a:tcStyle><a:tcBdr/><a:fill><a:solidFill>"
    "<a:schemeClr val=\"accent1\"/></a:solidFill></a:fill></a:tcStyle></a:firstRow>"
    "</a:tblStyle></a:tblStyleLst>";

// A package part after parsing. pugi nodes are handles into `doc`, so whoever keeps a node of this
// part must keep the part too; this is why masters, layouts and the Reader hold their parts by
// shared_ptr.
struct XmlPart {
    std::string name;
    pugi::xml_document doc;
    std::map<std::string, Relationship> rels;  // by id
    // Stays false when the part could not be read or parsed; `rels` is then left empty. Callers
    // test it before they use the document.
    bool ok = false;
};

// A placeholder of a layout or master: where it sits and how its text looks.
struct PlaceholderInfo {
    std::string type;
    // -1 means that the placeholder has no idx, and it can then be matched by type alone.
    long idx = -1;
    // Empty when the placeholder states no extent, which lets PlacedBox go on to the next source.
    std::optional<Box> box;
    LevelStyles levels;
    // A handle into the layout's or master's document. It stays valid because the Master or Layout
    // that holds this entry also holds its `part`.
    pugi::xml_node bodyPr;
};

// A slide master once read. MasterOf fills it in a fixed order: theme, colour map, text styles,
// placeholders, background and last the graphics, since each step may look up what earlier ones
// stored.
struct Master {
    std::shared_ptr<XmlPart> part;
    Theme theme;
    // Maps the colour names that slides use to those of the theme, for example tx1 to dk1, as the
    // attributes of clrMap give them.
    std::map<std::string, std::string> colourMap;
    // The three starting points for text: title placeholders, the other placeholders, and shapes
    // or table cells that are no placeholder. Each already includes the presentation's default
    // text style.
    LevelStyles title, body, other;
    std::vector<PlaceholderInfo> placeholders;
    std::optional<Fill> background;
    // The shapes that are not placeholders, read once and copied into the underlay of the slides
    // that show them.
    std::vector<Shape> graphics;
};

// A slide layout once read. LayoutOf keeps it only when its master could be read as well, so a
// Layout handed to a slide has a non-null `master`.
struct Layout {
    std::shared_ptr<XmlPart> part;
    // Points into the Reader's `masters_`, which owns the object; it is valid as long as the
    // Reader is.
    const Master* master = nullptr;
    std::vector<PlaceholderInfo> placeholders;
    std::optional<Fill> background;
    std::vector<Shape> graphics;
    // The layout's own wish. A slide can also switch the graphics off, and ReadSlide combines the
    // two.
    bool showMasterGraphics = true;
};

// A group's mapping of its children's coordinates onto the slide.
struct Mapping {
    // Offsets are in points and scales are plain factors. The defaults are the identity, used for
    // shapes directly on a slide, layout or master.
    double ox = 0, oy = 0, sx = 1, sy = 1;
    Box Apply(double x, double y, double w, double h) const {
        return Box{float(ox + x * sx), float(oy + y * sy), float(w * sx), float(h * sy)};
    }
};

// Reduces placeholder types to the names they are matched by, so that a slide's "subTitle" finds a
// master's "body" and "ctrTitle" finds "title". An absent type counts as body text; other types,
// such as "dt", stay as they are.
std::string Normalised(std::string_view type) {
    if (type.empty() || type == "obj" || type == "subTitle") return "body";
    if (type == "ctrTitle") return "title";
    return std::string(type);
}

// Decides which of the master's text styles a placeholder starts from. It takes the type as
// written in the file, so both title spellings must be listed here.
bool IsTitle(const std::string& type) {
    return type == "title" || type == "ctrTitle";
}

// Reads one package into one Deck. Parts reached through several slides are cached in the maps at
// the end of the class; `groupFill_` and `shapeCount_` change while a shape tree is walked, so one
// Reader cannot walk two trees at the same time.
class Reader {
public:
    // Both arguments are kept by reference and must outlive the Reader.
    Reader(Package& package, const DeckLimits& limits) : package_(package), limits_(limits) {}

    // Fills `deck` slide by slide. A slide that cannot be read does not end the reading: its
    // number goes to `leftOut`. The call fails when the main part is missing or malformed, or when
    // not one slide could be read.
    DeckError Read(Deck& deck) {
        auto presentation = Load("ppt/presentation.xml");
        if (!presentation->ok) {
            // The main part is found through the package relationships when it lies elsewhere.
            for (const Relationship& rel : package_.Relationships(""))
                if (rel.type == "officeDocument" && !rel.part.empty()) presentation = Load(rel.part);
        }
        // When the usual part exists but did not parse, the file is reported as damaged; when it
        // is not there, as holding no presentation.
        if (!presentation->ok) return package_.Has("ppt/presentation.xml") ? DeckError::Malformed : DeckError::NoPresentation;
        // Kept as a member for two reasons: TableStyle needs its relationships later, and
        // `defaultText_` below is a handle into its document.
        presentationPart_ = presentation;
        pugi::xml_node root = presentation->doc.document_element();
        if (auto size = Child(root, "sldSz")) {
            const float w = EmuToPoints(size.attribute("cx").as_double());
            const float h = EmuToPoints(size.attribute("cy").as_double());
            // A size outside 1 to 20000 points is ignored and the Deck's own default stays. For
            // example, cx=9144000 gives 9144000 / 12700 = 720 points and is taken.
            if (w >= 1 && h >= 1 && w <= 20000 && h <= 20000) deck.width = w, deck.height = h;
        }
        // Must be set before the first slide is read, because MasterOf uses it as the base of its
        // text styles and caches the result.
        defaultText_ = Child(root, "defaultTextStyle");
        int number = 0;
        for (pugi::xml_node id : Child(root, "sldIdLst").children()) {
            if (id.type() != pugi::node_element) continue;
            // Slides past the limit are not listed in `leftOut`, as the loop ends before they are
            // numbered.
            if (deck.slides.size() >= limits_.maxSlides) break;
            // Counts the entries of the slide list from 1, whether or not they can be read. With
            // three entries and the second unreadable, `slides` holds two and `leftOut` holds 2,
            // so indexes into `slides` no longer match these numbers.
            ++number;
            const auto rel = presentation->rels.find(RelationshipId(id));
            std::optional<Slide> slide;
            if (rel != presentation->rels.end() && !rel->second.part.empty()) slide = ReadSlide(rel->second.part);
            if (slide) deck.slides.push_back(std::move(*slide));
            else deck.leftOut.push_back(number);
        }
        return deck.slides.empty() ? DeckError::NoSlides : DeckError::None;
    }

private:
    // Reads and parses a part without caching it; callers that need it again keep the result. The
    // pointer returned is not null even on failure, so `ok` is what has to be tested.
    std::shared_ptr<XmlPart> Load(const std::string& name) {
        auto part = std::make_shared<XmlPart>();
        part->name = name;
        const auto text = package_.Read(name);
        part->ok = text && ParseXml(*text, part->doc);
        // Relationships are fetched after a successful parse, keyed by id. Should an id occur
        // twice, the later entry replaces the earlier.
        if (part->ok)
            for (Relationship& rel : package_.Relationships(name)) part->rels[rel.id] = rel;
        return part;
    }

    // Finds a part by the kind of its relationship, such as the layout of a slide. With several of
    // that kind the one with the lowest id in string order is taken; with none the result is an
    // empty name.
    std::string Related(const XmlPart& part, std::string_view type) const {
        for (const auto& [id, rel] : part.rels)
            if (rel.type == type) return rel.part;
        return {};
    }

    // Gives the bytes of a picture that a part refers to by relationship id, or null when the id
    // is unknown, names no part, or the picture is unreadable or above the size limit. Slides that
    // show the same picture share one copy.
    std::shared_ptr<const std::string> Picture(const XmlPart& part, const char* id) {
        const auto rel = part.rels.find(id ? id : "");
        if (rel == part.rels.end() || rel->second.part.empty()) return nullptr;
        // The cache is keyed by part name and not by id, since ids have a meaning only within the
        // part that declares them.
        const auto cached = pictures_.find(rel->second.part);
        if (cached != pictures_.end()) return cached->second;
        auto bytes = package_.Read(rel->second.part);
        std::shared_ptr<const std::string> picture;
        if (bytes && bytes->size() <= limits_.maxPictureBytes)
            picture = std::make_shared<const std::string>(std::move(*bytes));
        // A null result is stored too, so a picture that is too large or cannot be read is not
        // fetched again for each shape that uses it.
        pictures_[rel->second.part] = picture;
        return picture;
    }

    // --- fills and outlines ---

    std::optional<Fill> ReadFill(pugi::xml_node parent, const XmlPart& part, const ColourContext& colours) {
        // The first child that names a kind of fill decides; children of other names are passed
        // over, which allows `parent` to be a whole spPr or tcPr. An empty result means that
        // nothing was said and an inherited fill stays, while noFill returns a Fill and so
        // replaces the inherited one.
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            const std::string_view name = LocalName(c);
            Fill fill;
            if (name == "noFill") {
                return fill;
            } else if (name == "solidFill") {
                fill.kind = FillKind::Solid;
                fill.argb = ReadColour(c, colours).value_or(0xFF000000);
                return fill;
            } else if (name == "gradFill") {
                return ReadGradient(c, colours);
            } else if (name == "pattFill") {
                fill.kind = FillKind::Solid;
                // A pattern is shown as a solid area of its foreground colour.
                fill.argb = ReadColour(Child(c, "fgClr"), colours).value_or(0xFF000000);
                return fill;
            } else if (name == "blipFill") {
                fill.picture = Picture(part, Attr(Child(c, "blip"), "embed").value());
                // A picture that could not be had gives an empty fill, so that nothing later meets
                // a picture fill without a picture.
                fill.kind = fill.picture ? FillKind::Picture : FillKind::None;
                fill.crop = ReadCrop(c);
                return fill;
            } else if (name == "grpFill") {
                // Takes the fill of the enclosing group, which ReadGroup stores before it reads
                // the children.
                if (groupFill_) return *groupFill_;
                return fill;
            }
        }
        return std::nullopt;
    }

    // Stops in order of position (at most 64), the linear direction or the focus of a path gradient.
    static Fill ReadGradient(pugi::xml_node grad, const ColourContext& colours) {
        Fill fill;
        fill.kind = FillKind::Gradient;
        for (pugi::xml_node gs = Child(Child(grad, "gsLst"), "gs"); gs && fill.stops.size() < 64; gs = gs.next_sibling()) {
            if (LocalName(gs) != "gs") continue;
            const double pos = gs.attribute("pos").as_double();
            GradientStop stop;
            // Positions are in thousandths of a percent: 50000 becomes 0.5. Values outside the
            // range are pulled to the ends.
            stop.position = std::isfinite(pos) ? float(std::clamp(pos / 100000.0, 0.0, 1.0)) : 0.0f;
            stop.argb = ReadColour(gs, colours).value_or(0xFFFFFFFF);
            fill.stops.push_back(stop);
        }
        // The file may list stops in another order. The sort is stable because two stops at the
        // same position make a hard edge, and their order tells which colour comes before it.
        std::stable_sort(fill.stops.begin(), fill.stops.end(),
                         [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
        // A gradient without stops gets one white stop, so `front()` below and later users can
        // rely on a non-empty list.
        if (fill.stops.empty()) fill.stops.push_back(GradientStop{0, 0xFFFFFFFF});
        // The first stop's colour also serves as the fill's single colour.
        fill.argb = fill.stops.front().argb;
        if (pugi::xml_node lin = Child(grad, "lin")) {
            // Angles are in 60000ths of a degree: 5400000 becomes 90.
            const double angle = lin.attribute("ang").as_double() / 60000.0;
            fill.angle = std::isfinite(angle) ? float(std::fmod(angle, 360.0)) : 0.0f;
        } else if (pugi::xml_node path = Child(grad, "path")) {
            fill.path = std::string_view(path.attribute("path").value()) == "circle" ? GradientPath::Circle : GradientPath::Rectangle;
            pugi::xml_node focus = Child(path, "fillToRect");
            auto share = [&](const char* name) {
                const double v = focus.attribute(name).as_double() / 100000.0;
                return std::isfinite(v) ? std::clamp(v, -1.0, 2.0) : 0.0;
            };
            // The focus is the middle of the rectangle that fillToRect leaves, given by insets
            // from the sides. With l and r both 50000 it is (0.5 + 1 - 0.5) / 2 = 0.5, the centre;
            // with l=0 and r=100000 it is 0, the left edge. Without fillToRect the insets are 0
            // and the focus is the centre.
            fill.focusX = float(std::clamp((share("l") + 1 - share("r")) / 2, 0.0, 1.0));
            fill.focusY = float(std::clamp((share("t") + 1 - share("b")) / 2, 0.0, 1.0));
        } else {
            fill.angle = 90;  // without a direction the file's default runs top to bottom
        }
        return fill;
    }

    static Crop ReadCrop(pugi::xml_node blipFill) {
        Crop crop;
        pugi::xml_node rect = Child(blipFill, "srcRect");
        auto share = [&](const char* name) {
            // Shares of the picture's size, 25000 being a quarter. Negative values are kept, down
            // to -10, as they place the picture's edge inside the frame instead of cutting it.
            const double v = rect.attribute(name).as_double() / 100000.0;
            return std::isfinite(v) ? float(std::clamp(v, -10.0, 1.0)) : 0.0f;
        };
        crop.left = share("l"), crop.top = share("t"), crop.right = share("r"), crop.bottom = share("b");
        // Nothing is left of a picture cut past its own width or height: it is shown whole.
        if (crop.left + crop.right >= 1 || crop.top + crop.bottom >= 1) crop = Crop{};
        return crop;
    }

    Outline ReadOutline(pugi::xml_node spPr, pugi::xml_node style, const ColourContext& colours, const Theme& theme) {
        Outline line;
        // The style's reference comes first as the base, and the shape's own `ln` then replaces
        // just what it states. An idx of 0 means no line from the style.
        if (auto ref = Child(style, "lnRef"); ref && ref.attribute("idx").as_int() > 0) {
            const size_t idx = size_t(ref.attribute("idx").as_int());
            line.visible = true;
            line.argb = ReadColour(ref, colours).value_or(0xFF000000);
            // The reference counts from 1, so idx 2 takes `lineWidths[1]`. An index past the
            // theme's list falls back to 0.75 points.
            line.width = idx <= theme.lineWidths.size() ? theme.lineWidths[idx - 1] : 0.75f;
        }
        pugi::xml_node ln = Child(spPr, "ln");
        if (!ln) return line;
        if (auto w = ln.attribute("w")) line.width = std::clamp(EmuToPoints(w.as_double()), 0.0f, 1000.0f);
        if (Child(ln, "noFill")) line.visible = false;
        if (auto solid = Child(ln, "solidFill")) {
            line.visible = true;
            // When the colour cannot be resolved, the one from the style is kept.
            line.argb = ReadColour(solid, colours).value_or(line.argb);
        }
        if (auto grad = Child(ln, "gradFill")) {
            line.visible = true;
            // A gradient line is drawn in one colour, that of the first stop in the file's order.
            line.argb = ReadColour(Path(grad, {"gsLst", "gs"}), colours).value_or(line.argb);
        }
        if (auto dash = Child(ln, "prstDash")) line.dash = dash.attribute("val").value();
        if (auto head = Child(ln, "headEnd")) {
            if (auto t = head.attribute("type")) line.headType = t.value();
            if (auto l = head.attribute("len")) line.headLength = l.value();
        }
        if (auto tail = Child(ln, "tailEnd")) {
            if (auto t = tail.attribute("type")) line.tailType = t.value();
            if (auto l = tail.attribute("len")) line.tailLength = l.value();
        }
        return line;
    }

    // --- placeholders ---

    std::vector<PlaceholderInfo> ReadPlaceholders(pugi::xml_node tree, const ColourContext& colours) {
        // Collects the placeholders directly in the shape tree of a layout or master. The caller
        // must have the theme and colour map ready, because the list styles resolve their colours
        // here.
        std::vector<PlaceholderInfo> out;
        for (pugi::xml_node sp : tree.children()) {
            pugi::xml_node ph = Path(sp, {"nvSpPr", "nvPr", "ph"});
            if (!ph) continue;
            PlaceholderInfo info;
            info.type = ph.attribute("type").value();
            info.idx = ph.attribute("idx") ? ph.attribute("idx").as_llong() : -1;
            // Read with the identity mapping, so the box is in slide coordinates. Without an
            // extent the box stays empty and does not become one of zero size.
            if (auto xfrm = Path(sp, {"spPr", "xfrm"}); Child(xfrm, "ext")) info.box = ReadBox(xfrm, Mapping{});
            info.levels = ReadLevelStyles(Path(sp, {"txBody", "lstStyle"}), colours);
            info.bodyPr = Path(sp, {"txBody", "bodyPr"});
            out.push_back(std::move(info));
        }
        return out;
    }

    static const PlaceholderInfo* FindPlaceholder(const std::vector<PlaceholderInfo>& list, const std::string& type, long idx) {
        // An idx names one placeholder exactly and goes first. When there is none, or it finds
        // nothing, the first entry of the same normalised type is taken; null means that there is
        // nothing to inherit from.
        if (idx >= 0)
            for (const PlaceholderInfo& p : list)
                if (p.idx == idx) return &p;
        for (const PlaceholderInfo& p : list)
            if (Normalised(p.type) == Normalised(type)) return &p;
        return nullptr;
    }

    // --- masters and layouts ---
    // Each is read once; one that cannot be read (or a layout whose master cannot) is remembered as
    // none, so that every slide on it is refused alike.

    const Master* MasterOf(const std::string& name) {
        // A stored null counts as found and is returned at once: this master was tried before and
        // failed.
        if (auto found = masters_.find(name); found != masters_.end()) return found->second.get();
        auto master = std::make_unique<Master>();
        master->part = Load(name);
        const Master* result = nullptr;
        // Only a master part is a master (a layout naming itself, or a slide, is none).
        if (master->part->ok && LocalName(master->part->doc.document_element()) == "sldMaster") {
            ReadTheme(Related(*master->part, "theme"), master->theme);
            pugi::xml_node root = master->part->doc.document_element();
            for (pugi::xml_attribute a : Child(root, "clrMap").attributes()) master->colourMap[a.name()] = a.value();
            // Points at the theme and map inside the Master, which lives on the heap and does not
            // move when its unique_ptr is put into the cache.
            ColourContext colours{&master->theme, &master->colourMap, {}};
            pugi::xml_node styles = Child(root, "txStyles");
            LevelStyles defaults = ReadLevelStyles(defaultText_, colours);
            // All three styles start from the presentation's defaults, and the master's own styles
            // then replace what they state.
            master->title = master->body = master->other = defaults;
            Over(master->title, ReadLevelStyles(Child(styles, "titleStyle"), colours));
            Over(master->body, ReadLevelStyles(Child(styles, "bodyStyle"), colours));
            Over(master->other, ReadLevelStyles(Child(styles, "otherStyle"), colours));
            pugi::xml_node tree = Path(root, {"cSld", "spTree"});
            master->placeholders = ReadPlaceholders(tree, colours);
            master->background = ReadBackground(root, *master->part, colours);
            // There is no layout in this scope. The Master is not complete yet, but the parts that
            // reading shapes needs, its theme, map, styles and placeholders, are set by now.
            ShapeScope scope{master->part.get(), master.get(), nullptr};
            master->graphics = ReadGraphics(tree, scope);
            result = master.get();
        }
        // `result` still points to the same object after the move, since moving a unique_ptr
        // changes the owner and not the address.
        masters_[name] = result ? std::move(master) : nullptr;
        return result;
    }

    const Layout* LayoutOf(const std::string& name) {
        if (auto found = layouts_.find(name); found != layouts_.end()) return found->second.get();
        auto layout = std::make_unique<Layout>();
        layout->part = Load(name);
        const Layout* result = nullptr;
        // Without a master there is no theme and no colour map to resolve anything with, so the
        // layout is then given up as well.
        if (layout->part->ok) layout->master = MasterOf(Related(*layout->part, "slideMaster"));
        if (layout->master) {
            pugi::xml_node root = layout->part->doc.document_element();
            ColourContext colours{&layout->master->theme, &layout->master->colourMap, {}};
            pugi::xml_node tree = Path(root, {"cSld", "spTree"});
            layout->placeholders = ReadPlaceholders(tree, colours);
            layout->background = ReadBackground(root, *layout->part, colours);
            layout->showMasterGraphics = root.attribute("showMasterSp").as_bool(true);
            // The layout names itself here, which requires its placeholders to be filled before
            // ReadGraphics runs.
            ShapeScope scope{layout->part.get(), layout->master, layout.get()};
            layout->graphics = ReadGraphics(tree, scope);
            result = layout.get();
        }
        layouts_[name] = result ? std::move(layout) : nullptr;
        return result;
    }

    // Overwrites just what the theme part gives. With no name, an unreadable part or an empty
    // typeface, the defaults of Theme stay.
    void ReadTheme(const std::string& name, Theme& theme) {
        if (name.empty()) return;
        auto part = Load(name);
        if (!part->ok) return;
        pugi::xml_node elements = Child(part->doc.document_element(), "themeElements");
        // Colours are read without a context, as this is the table that later lookups go through.
        ColourContext none;
        for (pugi::xml_node c : Child(elements, "clrScheme").children())
            if (auto colour = ReadColour(c, none)) theme.colours[std::string(LocalName(c))] = *colour;
        pugi::xml_node fonts = Child(elements, "fontScheme");
        auto face = [&](const char* which, const char* script, std::wstring& out) {
            const std::wstring name = Wide(Path(fonts, {which, script}).attribute("typeface").value());
            if (!name.empty()) out = name;
        };
        face("majorFont", "latin", theme.majorLatin);
        face("minorFont", "latin", theme.minorLatin);
        face("majorFont", "ea", theme.majorEast);
        face("minorFont", "ea", theme.minorEast);
        std::vector<float> widths;
        // One width per entry, in file order, because lnRef refers to them by position. An entry
        // without a width counts as 9525 / 12700 = 0.75 points.
        for (pugi::xml_node ln : Path(elements, {"fmtScheme", "lnStyleLst"}).children())
            widths.push_back(std::clamp(EmuToPoints(ln.attribute("w").as_double(9525)), 0.0f, 1000.0f));
        if (!widths.empty()) theme.lineWidths = widths;
    }

    std::optional<Fill> ReadBackground(pugi::xml_node root, const XmlPart& part, const ColourContext& colours) {
        pugi::xml_node bg = Path(root, {"cSld", "bg"});
        if (!bg) return std::nullopt;
        // Can be empty when bgPr holds no known fill; ReadSlide then goes on to the layout's or
        // master's background.
        if (auto pr = Child(bg, "bgPr")) return ReadFill(pr, part, colours);
        if (auto ref = Child(bg, "bgRef")) {
            Fill fill;
            fill.kind = FillKind::Solid;
            // Of a reference to one of the theme's background styles the colour alone is used, as
            // a solid fill.
            fill.argb = ReadColour(ref, colours).value_or(0xFFFFFFFF);
            return fill;
        }
        return std::nullopt;
    }

    // --- shapes ---

    struct ShapeScope {
        // What a shape is read against: the part whose relationships its ids refer to, and the
        // master and layout it inherits from. These are plain pointers, valid during the call that
        // built the scope; `layout` is null while a master is read.
        const XmlPart* part;
        const Master* master;
        const Layout* layout;
    };

    std::vector<Shape> ReadGraphics(pugi::xml_node tree, const ShapeScope& scope) {
        // A layout's or master's placeholders are prompts; only their own graphics are drawn.
        std::vector<Shape> out;
        // The shape limit counts per tree, so a master rich in graphics does not use up the
        // allowance of the slides on it.
        shapeCount_ = 0;
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            if (Path(c, {"nvSpPr", "nvPr", "ph"}) || Path(c, {"nvPicPr", "nvPr", "ph"})) continue;
            if (auto shape = ReadShape(c, scope, Mapping{}, 0)) out.push_back(std::move(*shape));
        }
        return out;
    }

    static Box ReadBox(pugi::xml_node xfrm, const Mapping& map) {
        pugi::xml_node off = Child(xfrm, "off"), ext = Child(xfrm, "ext");
        // Non-finite numbers become 0 and huge ones are cut before any arithmetic, since
        // std::clamp with a NaN would pass it on into the box.
        auto finite = [](double v) { return std::isfinite(v) ? std::clamp(v, -1e12, 1e12) : 0.0; };
        // There are 12700 EMU to a point: x=914400 becomes 72.
        const double x = finite(off.attribute("x").as_double()) / 12700, y = finite(off.attribute("y").as_double()) / 12700;
        const double w = std::max(0.0, finite(ext.attribute("cx").as_double()) / 12700);
        const double h = std::max(0.0, finite(ext.attribute("cy").as_double()) / 12700);
        Box box = map.Apply(x, y, w, h);
        // The second clamp is needed after the mapping, as a group's scale can enlarge values that
        // were in range before it.
        box.x = std::clamp(box.x, -kMaxCoordinate, kMaxCoordinate);
        box.y = std::clamp(box.y, -kMaxCoordinate, kMaxCoordinate);
        box.w = std::clamp(box.w, 0.0f, kMaxCoordinate);
        box.h = std::clamp(box.h, 0.0f, kMaxCoordinate);
        return box;
    }

    static void ReadTransform(pugi::xml_node xfrm, Shape& shape) {
        // Held in 60000ths of a degree and reduced to less than a full turn, keeping the sign:
        // 27000000 is 450 degrees and becomes 90.
        shape.rotation = float(std::fmod(xfrm.attribute("rot").as_double() / 60000.0, 360.0));
        shape.flipH = xfrm.attribute("flipH").as_bool();
        shape.flipV = xfrm.attribute("flipV").as_bool();
    }

    // Sends a node to the reader for its element name. An empty result means that nothing is to be
    // drawn: an element of another kind, a group nested too deep, or a tree that has reached its
    // shape limit.
    std::optional<Shape> ReadShape(pugi::xml_node node, const ShapeScope& scope, const Mapping& map, size_t depth) {
        // Counts nodes before looking at their names, so elements that are no shapes use up the
        // limit too. Children of groups count towards the same tree.
        if (++shapeCount_ > limits_.maxShapes) return std::nullopt;
        const std::string_view name = LocalName(node);
        if (name == "sp" || name == "cxnSp") return ReadSp(node, scope, map);
        if (name == "pic") return ReadPicture(node, scope, map);
        // Depth starts at 0, so with a limit of 1 a group on the slide is read but a group within
        // it is dropped together with its children.
        if (name == "grpSp" && depth < limits_.maxGroupDepth) return ReadGroup(node, scope, map, depth);
        if (name == "graphicFrame") return ReadFrame(node, scope, map);
        if (name == "AlternateContent") {
            // Markup of newer versions comes with a fallback of the classic elements.
            for (pugi::xml_node c = Child(node, "Fallback").first_child(); c; c = c.next_sibling())
                return ReadShape(c, scope, map, depth);
        }
        return std::nullopt;
    }

    // Builds the context in which a shape's colours are resolved. `ref` names the style reference
    // whose colour stands in where a colour asks for the placeholder colour; with an empty style
    // none is set.
    ColourContext Colours(const ShapeScope& scope, pugi::xml_node style, const char* ref) const {
        ColourContext colours{&scope.master->theme, &scope.master->colourMap, {}};
        // The reference's own colour is resolved while `placeholderColour` is still empty, so it
        // cannot refer to itself.
        if (auto r = Child(style, ref)) colours.placeholderColour = ReadColour(r, colours);
        return colours;
    }

    void ReadStyle(pugi::xml_node node, pugi::xml_node spPr, const ShapeScope& scope, Shape& shape) {
        pugi::xml_node style = Child(node, "style");
        // Fill and line have a context each because fillRef and lnRef may carry different colours.
        ColourContext fillColours = Colours(scope, style, "fillRef");
        if (auto ref = Child(style, "fillRef"); ref && ref.attribute("idx").as_int() > 0) {
            shape.fill.kind = FillKind::Solid;
            // The theme's fill styles are not looked up: an idx above 0 gives a solid fill in the
            // reference's colour.
            shape.fill.argb = fillColours.placeholderColour.value_or(0xFFFFFFFF);
        }
        // Comes after the style so that the shape's own fill, including an explicit noFill,
        // replaces it.
        if (auto fill = ReadFill(spPr, *scope.part, fillColours)) shape.fill = *fill;
        shape.line = ReadOutline(spPr, style, Colours(scope, style, "lnRef"), scope.master->theme);
    }

    void ReadGeometry(pugi::xml_node spPr, Shape& shape) {
        static const std::map<std::string_view, int32_t> autoShapes{
            {"rect", kShapeRectangle},       {"parallelogram", kShapeParallelogram},
            {"trapezoid", kShapeTrapezoid},  {"diamond", kShapeDiamond},
            {"roundRect", kShapeRoundedRectangle}, {"octagon", kShapeOctagon},
            {"triangle", kShapeIsoscelesTriangle}, {"rtTriangle", kShapeRightTriangle},
            {"ellipse", kShapeOval},         {"hexagon", kShapeHexagon}};
        if (auto prst = Child(spPr, "prstGeom")) {
            shape.preset = prst.attribute("prst").value();
            const auto found = autoShapes.find(shape.preset);
            // A preset outside this table still keeps its name in `preset`; just the numeric type
            // becomes kShapeOther.
            shape.autoShapeType = found == autoShapes.end() ? kShapeOther : found->second;
            for (pugi::xml_node gd : Child(prst, "avLst").children()) {
                const std::string formula = gd.attribute("fmla").value();
                // Adjustments are taken when they are plain values: "val 25000" is stored as
                // 25000, the four skipped characters being "val ". Formulas of other forms are
                // passed over.
                if (formula.rfind("val ", 0) == 0) shape.adjust[gd.attribute("name").value()] = std::atof(formula.c_str() + 4);
            }
        } else if (auto cust = Child(spPr, "custGeom")) {
            // A drawn outline has no preset name, so the preset is cleared and the paths in
            // `custom` describe the shape.
            shape.type = kFreeform;
            shape.preset.clear();
            shape.autoShapeType = kShapeOther;
            for (pugi::xml_node path : Child(cust, "pathLst").children()) shape.custom.push_back(ReadPath(path));
        }
    }

    static GeometryPath ReadPath(pugi::xml_node path) {
        GeometryPath out;
        // The path's own coordinate space, not points. The coordinates of its commands are in the
        // same units.
        out.w = float(std::max(0.0, path.attribute("w").as_double()));
        out.h = float(std::max(0.0, path.attribute("h").as_double()));
        out.filled = std::string_view(path.attribute("fill").value()) != "none";
        out.stroked = path.attribute("stroke").as_bool(true);
        auto point = [](pugi::xml_node pt, float* v) {
            v[0] = std::clamp(pt.attribute("x").as_float(), -1e9f, 1e9f);
            v[1] = std::clamp(pt.attribute("y").as_float(), -1e9f, 1e9f);
        };
        // The number of commands is bounded, and the rest of a longer path is cut off.
        for (pugi::xml_node c = path.first_child(); c && out.commands.size() < 100000; c = c.next_sibling()) {
            const std::string_view name = LocalName(c);
            PathCommand command{PathCommand::Close};
            if (name == "moveTo" || name == "lnTo") {
                command.op = name == "moveTo" ? PathCommand::Move : PathCommand::Line;
                point(Child(c, "pt"), command.v);
            } else if (name == "cubicBezTo" || name == "quadBezTo") {
                command.op = name == "cubicBezTo" ? PathCommand::Cubic : PathCommand::Quad;
                int i = 0;
                for (pugi::xml_node pt : c.children())
                    if (i < 3 && LocalName(pt) == "pt") point(pt, command.v + 2 * i++);
                // A cubic curve needs three points and a quadratic one two; a command with another
                // number is dropped, as it would leave unset or surplus points.
                if (i != (command.op == PathCommand::Cubic ? 3 : 2)) continue;
            } else if (name == "arcTo") {
                command.op = PathCommand::Arc;
                // An arc uses `v` differently: the two radii, then the start angle and the sweep
                // in degrees. A start of 16200000 becomes 270.
                command.v[0] = std::clamp(c.attribute("wR").as_float(), 0.0f, 1e9f);
                command.v[1] = std::clamp(c.attribute("hR").as_float(), 0.0f, 1e9f);
                command.v[2] = float(std::fmod(c.attribute("stAng").as_double() / 60000.0, 360.0));
                // The sweep is clamped and not wrapped, because a full circle of 360 degrees would
                // otherwise turn into 0.
                command.v[3] = std::clamp(float(c.attribute("swAng").as_double() / 60000.0), -360.0f, 360.0f);
            } else if (name != "close") {
                // Unknown elements add nothing. A "close" passes this test and is stored as the
                // Close that `command` was created with.
                continue;
            }
            out.commands.push_back(command);
        }
        return out;
    }

    // The layout's and master's placeholders a slide's placeholder inherits from.
    struct Inherited {
        // Both stay null for a shape that is no placeholder. They point into the lists of the
        // cached layout and master, which are not changed once filled.
        const PlaceholderInfo* layout = nullptr;
        const PlaceholderInfo* master = nullptr;
    };
    static Inherited InheritedPlaceholders(pugi::xml_node ph, const ShapeScope& scope, const std::string& type) {
        Inherited out;
        if (!ph) return out;
        const long idx = ph.attribute("idx") ? ph.attribute("idx").as_llong() : -1;
        if (scope.layout) out.layout = FindPlaceholder(scope.layout->placeholders, type, idx);
        // The master is searched by type alone, since its idx numbers are not those of the layout.
        // The layout's type is preferred because a slide's placeholder often gives just an idx:
        // with idx=1 and no type, a layout entry of type "subTitle" leads to the master's "body".
        out.master = FindPlaceholder(scope.master->placeholders, out.layout ? out.layout->type : type, -1);
        return out;
    }

    // The shape's own box, else the one of the placeholder it inherits from.
    static Box PlacedBox(pugi::xml_node xfrm, const Mapping& map, const Inherited& from) {
        // The extent is the sign that the shape places itself. Inherited boxes are already in
        // slide coordinates and are returned without the mapping; if no source has a box, the
        // result has zero size.
        if (Child(xfrm, "ext")) return ReadBox(xfrm, map);
        if (from.layout && from.layout->box) return *from.layout->box;
        if (from.master && from.master->box) return *from.master->box;
        return ReadBox(xfrm, map);
    }

    // Reads shapes and connectors. The order matters: the type and placeholder come first, then
    // the geometry, which may change the type, and the text last, as its styles depend on the
    // placeholder found.
    std::optional<Shape> ReadSp(pugi::xml_node node, const ShapeScope& scope, const Mapping& map) {
        Shape shape;
        pugi::xml_node spPr = Child(node, "spPr");
        pugi::xml_node nvPr = Path(node, {"nvSpPr", "nvPr"});
        pugi::xml_node ph = Child(nvPr, "ph");
        if (ph) {
            shape.type = kPlaceholder;
            // A placeholder without a type is a body placeholder. The name is kept as written and
            // normalised just for matching.
            shape.placeholderType = ph.attribute("type") ? ph.attribute("type").value() : "body";
        } else if (Path(node, {"nvSpPr", "cNvSpPr"}).attribute("txBox").as_bool()) {
            shape.type = kTextBox;
        }
        const Inherited inherited = InheritedPlaceholders(ph, scope, shape.placeholderType);
        const PlaceholderInfo* layoutPh = inherited.layout;
        const PlaceholderInfo* masterPh = inherited.master;
        ReadGeometry(spPr, shape);
        // Needs the preset that ReadGeometry has just stored, and leaves shapes alone that already
        // got a more specific type.
        if (!ph && shape.type == kAutoShape && IsCallout(shape.preset)) shape.type = kCallout;
        pugi::xml_node xfrm = Child(spPr, "xfrm");
        shape.box = PlacedBox(xfrm, map, inherited);
        ReadTransform(xfrm, shape);
        ReadStyle(node, spPr, scope, shape);
        if (pugi::xml_node body = Child(node, "txBody")) {
            shape.hasTextFrame = true;
            // Text styles are stacked from far to near: the master's style for this kind of text,
            // the master's placeholder, the layout's placeholder and the shape's own list style.
            // ReadText adds paragraph and run properties on top. Changing the order would let a
            // general setting beat a nearer one.
            LevelStyles levels = !ph ? scope.master->other
                                     : IsTitle(shape.placeholderType) ? scope.master->title : scope.master->body;
            if (masterPh) Over(levels, masterPh->levels);
            if (layoutPh) Over(levels, layoutPh->levels);
            ColourContext colours = Colours(scope, Child(node, "style"), "fontRef");
            Over(levels, ReadLevelStyles(Child(body, "lstStyle"), colours));
            // The same order, far to near, for the body properties. Entries may be empty nodes,
            // which ReadText skips.
            std::vector<pugi::xml_node> bodyProps{masterPh ? masterPh->bodyPr : pugi::xml_node(),
                                                  layoutPh ? layoutPh->bodyPr : pugi::xml_node(), Child(body, "bodyPr")};
            shape.text = ReadText(body, levels, bodyProps, colours);
            if (!ph && shape.type != kTextBox && IsTextEffect(Child(body, "bodyPr"))) shape.type = kTextEffect;
        }
        return shape;
    }

    static bool IsCallout(const std::string& preset) {
        // A preset counts when it begins with one of these prefixes, so the numbered forms such as
        // "borderCallout1" are covered. The comparison is case-sensitive.
        for (const char* prefix : {"borderCallout", "accentCallout", "accentBorderCallout", "callout"})
            if (preset.rfind(prefix, 0) == 0) return true;
        return false;
    }

    static bool IsTextEffect(pugi::xml_node bodyPr) {
        pugi::xml_node warp = Child(bodyPr, "prstTxWarp");
        // The element may be present just to say that the text is not warped; "textNoShape"
        // therefore counts as none.
        return warp && std::string_view(warp.attribute("prst").value()) != "textNoShape";
    }

    TextBody ReadText(pugi::xml_node body, const LevelStyles& levels, const std::vector<pugi::xml_node>& bodyProps,
                      const ColourContext& colours) {
        TextBody text;
        // Starts at full size and is changed by the autofit settings met on the way from master to
        // shape.
        float fontScale = 1;
        for (pugi::xml_node pr : bodyProps) {
            if (!pr) continue;
            auto inset = [&](const char* name, float& out) {
                // An inset that is not stated keeps the value of the level before it, and so do
                // the other settings in this loop.
                if (auto a = pr.attribute(name)) out = std::clamp(EmuToPoints(a.as_double()), 0.0f, 10000.0f);
            };
            inset("lIns", text.insetLeft);
            inset("tIns", text.insetTop);
            inset("rIns", text.insetRight);
            inset("bIns", text.insetBottom);
            static const std::map<std::string_view, int> orientations{{"horz", 1}, {"vert", 5}, {"vert270", 2}, {"eaVert", 4}, {"wordArtVert", 5}};
            if (auto a = pr.attribute("vert")) {
                const auto found = orientations.find(a.value());
                // An unknown direction leaves the inherited orientation as it is.
                if (found != orientations.end()) text.orientation = found->second;
            }
            if (auto a = pr.attribute("anchor")) {
                const std::string_view anchor = a.value();
                text.anchor = anchor == "ctr" ? 1 : anchor == "b" ? 2 : 0;
            }
            if (auto a = pr.attribute("wrap")) text.wrap = std::string_view(a.value()) != "none";
            // A nearer level that turns shrinking off must undo a scale taken from the layout or
            // master, so both values are reset.
            if (Child(pr, "noAutofit") || Child(pr, "spAutoFit")) fontScale = 1, text.spacingReduction = 0;
            if (auto fit = Child(pr, "normAutofit")) {
                // A fontScale of 62500 becomes 0.625; without the attribute the scale is 1.
                fontScale = std::clamp(fit.attribute("fontScale").as_float(100000) / 100000.0f, 0.01f, 1.0f);
                text.spacingReduction = std::clamp(fit.attribute("lnSpcReduction").as_float(0) / 100000.0f, 0.0f, 0.9f);
            }
        }
        // The base that the styles are applied to: the theme's main text colour and its minor
        // face, for text whose styles name neither.
        Run base;
        if (auto dark = ReadDefaultText(colours)) base.argb = *dark;
        base.latin = scope_theme_minor(colours);
        for (pugi::xml_node p : body.children()) {
            if (LocalName(p) != "p") continue;
            pugi::xml_node pPr = Child(p, "pPr");
            Paragraph para;
            // The level also indexes `levels`, so it is held within 0 to 8.
            para.level = std::clamp(pPr.attribute("lvl").as_int(), 0, 8);
            // A copy, so that this paragraph's own properties do not leak into the next one on the
            // same level.
            LevelProps level = levels[size_t(para.level)];
            level.Over(ReadLevel(pPr, colours));
            para.align = level.align.value_or(1);
            para.marginLeft = level.marginLeft.value_or(0);
            para.indent = level.indent.value_or(0);
            para.lineSpacing = level.lineSpacing.value_or(1);
            Run paraRun = base;
            level.run.ApplyTo(paraRun);
            // A style can name a face by reference to the theme. Resolving here gives the runs a
            // real face to start from; it is repeated after their own properties because these may
            // bring in a new reference.
            Resolve(paraRun, colours);
            for (pugi::xml_node r = p.first_child(); r; r = r.next_sibling()) {
                const std::string_view name = LocalName(r);
                // Text runs, line breaks and fields become runs; of a field the text stored in the
                // file is used.
                if (name != "r" && name != "br" && name != "fld") continue;
                Run run = paraRun;
                ReadRunProps(Child(r, "rPr"), colours).ApplyTo(run);
                Resolve(run, colours);
                // A line break becomes a run holding character 11, so it stays within its
                // paragraph. Paragraphs themselves are separated by a carriage return in
                // TextBody::Text.
                run.text = name == "br" ? std::wstring(1, wchar_t(11)) : Wide(Child(r, "t").child_value());
                para.runs.push_back(std::move(run));
            }
            // The properties of the paragraph mark. They also give an empty paragraph its text
            // size, as there is no run to take it from.
            para.end = paraRun;
            ReadRunProps(Child(p, "endParaRPr"), colours).ApplyTo(para.end);
            Resolve(para.end, colours);
            // Shrunk to fit: the sizes shown are the file's sizes times the font scale.
            for (Run& run : para.runs) run.size = std::max(1.0f, run.size * fontScale);
            para.end.size = std::max(1.0f, para.end.size * fontScale);
            // Taken after the sizes were scaled, which the bullet's size below relies on.
            const Run& first = para.runs.empty() ? para.end : para.runs.front();
            para.bullet.type = level.bullet.type.value_or(0);
            // A bullet of type 1 without a character of its own gets the usual round one.
            para.bullet.character = level.bullet.character.value_or(para.bullet.type == 1 ? L'\x2022' : 0);
            para.bullet.font = level.bullet.font ? ThemeFont(*level.bullet.font, *colours.theme) : first.latin;
            // Must follow the two lines above, as it looks at both the character and the face and
            // may replace them.
            SymbolBullet(para.bullet);
            // A size in points is scaled here, while a percentage is taken of a size that is
            // already scaled and must not be scaled twice. With text of 40 points, a scale of 0.5
            // and 80 percent: 40 * 0.5 = 20, and 20 * 80 / 100 = 16.
            para.bullet.size = level.bullet.sizePoints ? *level.bullet.sizePoints * fontScale
                                                       : first.size * level.bullet.sizePercent.value_or(100) / 100;
            para.bullet.useTextColour = !level.bullet.argb;
            para.bullet.argb = level.bullet.argb.value_or(first.argb);
            text.paragraphs.push_back(std::move(para));
        }
        return text;
    }

    // Bullets of the symbol fonts (Wingdings, Symbol; LibreOffice's StarSymbol, OpenSymbol and
    // StarBats) stand at private code points, or at their byte values: the Unicode character they show
    // is taken, drawn in OpenSymbol (the symbol face LibreOffice draws them with; fonts-opensymbol), as
    // the symbol fonts themselves are seldom installed. Any other private code point has no picture in
    // a text face (it would be drawn as a hook or a box): it becomes the usual bullet.
    static void SymbolBullet(Bullet& bullet) {
        // Declared before `symbols`, which copies it for three font names.
        static const std::map<int, wchar_t> starSymbols{{0x95, L'\x2022'}, {0xB7, L'\x2022'}, {0x6C, L'\x25CF'},
                                                        {0xA7, L'\x25AA'}, {0xD8, L'\x27A2'}, {0xFC, L'\x2714'},
                                                        {0x96, L'\x2013'}};
        static const std::map<std::wstring, std::map<int, wchar_t>> symbols{
            {L"Wingdings",
             {{0x6C, L'\x25CF'}, {0x6E, L'\x25A0'}, {0x6F, L'\x25A1'}, {0x71, L'\x2751'}, {0x75, L'\x25C6'},
              {0x76, L'\x2756'}, {0x77, L'\x2B25'}, {0x9F, L'\x2022'}, {0xA7, L'\x25AA'}, {0xA8, L'\x25FB'},
              {0xD8, L'\x27A2'}, {0xE0, L'\x2192'}, {0xE8, L'\x2794'}, {0xF0, L'\x21E8'}, {0xFC, L'\x2714'},
              {0xFB, L'\x2718'}, {0xAB, L'\x2605'}}},
            {L"Symbol", {{0xB7, L'\x2022'}, {0x2D, L'\x2013'}, {0xAE, L'\x2192'}, {0xD8, L'\x00AC'}, {0xB0, L'\x00B0'}}},
            {L"StarSymbol", starSymbols}, {L"OpenSymbol", starSymbols}, {L"StarBats", starSymbols},
        };
        const int character = int(bullet.character);
        const bool privateUse = character >= 0xE000 && character <= 0xF8FF;
        // Symbol fonts place byte values at 0xF000 and up, so both forms lead to the same entry:
        // 0xF0D8 and 0xD8 are looked up as 0xD8, which in Wingdings gives the arrowhead U+27A2.
        const int code = character >= 0xF000 && character <= 0xF0FF ? character - 0xF000 : character;
        const auto font = symbols.find(bullet.font);
        // The fallback for private code points. It is 0 for ordinary characters, so a dash in a
        // text face passes through with its own font, while 0xF0A7 in an unlisted face becomes
        // U+2022.
        wchar_t shown = privateUse ? L'\x2022' : 0;
        if (font != symbols.end())
            if (const auto found = font->second.find(code); found != font->second.end()) shown = found->second;
        if (!shown) return;
        bullet.character = shown;
        bullet.font = L"OpenSymbol";
    }

    static std::optional<uint32_t> ReadDefaultText(const ColourContext& colours) {
        // Looked up through the master's colour map, so a master with a dark background can map it
        // to a light colour.
        return SchemeColour("tx1", colours);
    }
    static std::wstring scope_theme_minor(const ColourContext& colours) {
        // The fixed face is used when the context has no theme.
        return colours.theme ? colours.theme->minorLatin : L"Calibri";
    }
    static void Resolve(Run& run, const ColourContext& colours) {
        // Faces that refer to the theme are replaced by the theme's faces. Without a theme there
        // is nothing to look up and the run is left as it is.
        if (!colours.theme) return;
        run.latin = ThemeFont(run.latin, *colours.theme);
        run.eastAsian = ThemeFont(run.eastAsian, *colours.theme);
        // The Latin face must not stay empty; the East Asian one may.
        if (run.latin.empty()) run.latin = colours.theme->minorLatin;
    }

    std::optional<Shape> ReadPicture(pugi::xml_node node, const ShapeScope& scope, const Mapping& map) {
        Shape shape;
        pugi::xml_node spPr = Child(node, "spPr");
        pugi::xml_node blip = Path(node, {"blipFill", "blip"});
        // Null when there is no embedded picture or it could not be read; the shape is returned
        // all the same and keeps its place on the slide.
        shape.picture = Picture(*scope.part, Attr(blip, "embed").value());
        // A picture that is only linked names a file outside the package: it is not opened.
        shape.type = !Attr(blip, "embed") && Attr(blip, "link") ? kLinkedPicture : kPicture;
        // Pictures, groups and frames have no preset geometry, so the name that a Shape starts
        // with is removed.
        shape.preset.clear();
        shape.crop = ReadCrop(Child(node, "blipFill"));
        // A picture placeholder without a box of its own sits where the layout's or master's does.
        pugi::xml_node nvPr = Path(node, {"nvPicPr", "nvPr"});
        shape.mediaFrame = Child(nvPr, "videoFile") || Child(nvPr, "audioFile") || Child(nvPr, "quickTimeFile");
        pugi::xml_node ph = Child(nvPr, "ph");
        // An empty type stands for a picture that is no placeholder; InheritedPlaceholders then
        // returns before it looks at the type.
        const std::string type = ph ? (ph.attribute("type") ? ph.attribute("type").value() : "body") : "";
        shape.box = PlacedBox(Child(spPr, "xfrm"), map, InheritedPlaceholders(ph, scope, type));
        ReadTransform(Child(spPr, "xfrm"), shape);
        shape.line = ReadOutline(spPr, Child(node, "style"), Colours(scope, Child(node, "style"), "lnRef"), scope.master->theme);
        return shape;
    }

    // Reads a group and its children, whose boxes come out in slide coordinates; the group's
    // rotation and flips are stored on the group and not worked into the children.
    std::optional<Shape> ReadGroup(pugi::xml_node node, const ShapeScope& scope, const Mapping& map, size_t depth) {
        Shape group;
        group.type = kGroup;
        group.preset.clear();
        pugi::xml_node grpSpPr = Child(node, "grpSpPr");
        pugi::xml_node xfrm = Child(grpSpPr, "xfrm");
        // Mapped through the outer group, so the inner mapping worked out from it leads straight
        // to the slide and is not combined with `map` again.
        group.box = ReadBox(xfrm, map);
        ReadTransform(xfrm, group);
        Mapping inner = map;
        pugi::xml_node chOff = Child(xfrm, "chOff"), chExt = Child(xfrm, "chExt");
        const double cw = chExt.attribute("cx").as_double(), ch = chExt.attribute("cy").as_double();
        // Scale from the children's space to the group's box. A child extent of zero gives nothing
        // to divide by, and the outer scale is kept.
        const double sx = cw > 0 ? group.box.w * 12700 / cw : map.sx;
        const double sy = ch > 0 ? group.box.h * 12700 / ch : map.sy;
        inner.sx = sx;
        inner.sy = sy;
        // Chosen so that the children's origin falls on the group's corner. With a box at x=100
        // and w=200 points, chOff x=1270000 (100 points) and chExt cx=1270000, sx is 2 and ox is
        // 100 - 100 * 2 = -100; a child at 150 points lands at -100 + 150 * 2 = 200.
        inner.ox = group.box.x - chOff.attribute("x").as_double() / 12700 * sx;
        inner.oy = group.box.y - chOff.attribute("y").as_double() / 12700 * sy;
        // Saved and put back after the children, so shapes that follow this group see the outer
        // group's fill again.
        const auto outerFill = groupFill_;
        // Read while `groupFill_` still holds the outer fill, so a nested group that itself asks
        // for the group's fill receives it.
        groupFill_ = ReadFill(grpSpPr, *scope.part, Colours(scope, {}, "fillRef"));
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (auto child = ReadShape(c, scope, inner, depth + 1)) group.children.push_back(std::move(*child));
        groupFill_ = outerFill;
        return group;
    }

    std::optional<Shape> ReadFrame(pugi::xml_node node, const ShapeScope& scope, const Mapping& map) {
        Shape shape;
        shape.preset.clear();
        // A frame has its xfrm directly below it and not in an spPr.
        shape.box = ReadBox(Child(node, "xfrm"), map);
        pugi::xml_node data = Path(node, {"graphic", "graphicData"});
        const std::string uri = data.attribute("uri").value();
        // A table is known by its element; other content is told apart by the uri, and what is
        // neither table nor chart is kept as an embedded object with its box.
        if (pugi::xml_node table = Child(data, "tbl")) {
            shape.type = kTable;
            ReadTable(table, scope, shape);
        } else {
            shape.type = uri.find("chart") != std::string::npos ? kChart : kEmbedded;
            // May be null when the chart part is missing or of a kind not read here; the shape
            // still has the type kChart, so users must test the pointer.
            if (shape.type == kChart) shape.chart = ReadChart(Child(data, "chart"), scope);
        }
        return shape;
    }

    // --- charts ---

    static std::vector<std::wstring> CachedTexts(pugi::xml_node ref) {
        // Takes the string cache, or else the number cache, whose values are then used as text.
        pugi::xml_node cache = Child(ref, "strCache");
        return CacheTexts(cache ? cache : Child(ref, "numCache"), cache ? cache : Child(ref, "numCache"));
    }
    // The points of a cache (`points` holds them: the cache itself, or one level of a multi-level cache).
    static std::vector<std::wstring> CacheTexts(pugi::xml_node cache, pugi::xml_node points) {
        std::vector<std::wstring> out;
        // The count comes from the file and is capped before memory is set aside. Without a cache
        // it is 0 and the result is empty.
        const size_t count = std::min<size_t>(Child(cache, "ptCount").attribute("val").as_uint(), 10000);
        // Caches leave out blank points, so texts are placed by index and gaps stay empty strings.
        // This keeps categories and values in step.
        out.resize(count);
        for (pugi::xml_node pt : points.children())
            if (LocalName(pt) == "pt" && pt.attribute("idx").as_uint() < count)
                out[pt.attribute("idx").as_uint()] = Wide(Child(pt, "v").child_value());
        return out;
    }

    static std::vector<double> CachedNumbers(pugi::xml_node ref) {
        pugi::xml_node cache = Child(ref, "numCache");
        // Numbers typed into the chart stand in a numLit. ReadChart therefore calls this a second
        // time with the `val` element itself.
        if (!cache) cache = Child(ref, "numLit");
        const size_t count = std::min<size_t>(Child(cache, "ptCount").attribute("val").as_uint(), 10000);
        // Points missing from the cache stay NaN, which keeps a gap apart from a real zero. With a
        // count of 4 and points at 0 and 3, entries 1 and 2 are NaN.
        std::vector<double> out(count, std::nan(""));
        for (pugi::xml_node pt : cache.children())
            if (LocalName(pt) == "pt" && pt.attribute("idx").as_uint() < count) {
                const double v = std::atof(Child(pt, "v").child_value());
                out[pt.attribute("idx").as_uint()] = std::isfinite(v) ? std::clamp(v, -1e15, 1e15) : std::nan("");
            }
        return out;
    }

    // The categories of a series: its string or number cache, or the innermost level of a multi-level one.
    static std::vector<std::wstring> CategoryTexts(pugi::xml_node cat) {
        // The forms are tried in turn and the first one present is used. If there is none, the
        // last lookup works on empty nodes and gives an empty list.
        if (pugi::xml_node ref = Child(cat, "strRef")) return CachedTexts(ref);
        if (pugi::xml_node ref = Child(cat, "numRef")) return CachedTexts(ref);
        if (pugi::xml_node lit = Child(cat, "strLit")) return CacheTexts(lit, lit);
        // The point count stands on the cache while the points are in its levels, which is why
        // CacheTexts takes the two separately.
        pugi::xml_node cache = Path(cat, {"multiLvlStrRef", "multiLvlStrCache"});
        return CacheTexts(cache, Child(cache, "lvl"));
    }

    // A line series' marks: its own symbol (none, or any shape drawn as a dot) of its size, else the
    // group's "marker" switch with the usual size.
    static float MarkerSide(pugi::xml_node marker, pugi::xml_node groupMarker) {
        // The result is the mark's size, with 0 for no mark. A symbol on the series decides by
        // itself; the group's switch matters just when the series names none.
        const std::string_view symbol = Child(marker, "symbol").attribute("val").value();
        if (symbol == "none") return 0;
        if (symbol.empty() && !groupMarker.attribute("val").as_bool(false)) return 0;
        return float(std::clamp(Child(marker, "size").attribute("val").as_int(5), 2, 72));
    }

    // Whether data labels show the values; nothing when the labels say nothing of it.
    static std::optional<bool> ShowsValues(pugi::xml_node dLbls) {
        // Three answers are needed: ReadChart asks the series first, and an empty result passes
        // the question on to the group's labels, then to "no".
        if (Child(dLbls, "delete").attribute("val").as_bool()) return false;
        pugi::xml_node show = Child(dLbls, "showVal");
        if (!show) return std::nullopt;
        return show.attribute("val").as_bool(true);
    }

    // The run properties a chart element's text gives (its size in points and Latin face), when it has them.
    static void ReadChartText(pugi::xml_node holder, float& size, std::wstring* face) {
        // Writes just what is present, so calls can be chained from the general to the particular.
        // Sizes are in hundredths of a point: 1200 becomes 12. `face` may be null when the caller
        // wants the size alone.
        pugi::xml_node defRPr = Path(holder, {"txPr", "p", "pPr", "defRPr"});
        if (auto sz = defRPr.attribute("sz")) size = std::clamp(sz.as_float() / 100, 1.0f, 400.0f);
        if (auto latin = Child(defRPr, "latin"); latin && face && *latin.attribute("typeface").value())
            *face = Wide(latin.attribute("typeface").value());
    }

    // Label sizes and faces, gridline and axis colours.
    void ReadChartLook(pugi::xml_node space, pugi::xml_node plot, const ColourContext& colours, Chart& out) {
        ReadChartText(space, out.labelSize, &out.labelFace);
        // The title follows the chart's general text size, 10 points giving 18. This must be
        // worked out before the axis text below changes `labelSize`.
        out.titleSize = out.labelSize * 1.8f;
        pugi::xml_node title = Path(space, {"chart", "title", "tx", "rich", "p"});
        if (auto sz = Path(title, {"pPr", "defRPr"}).attribute("sz")) out.titleSize = std::clamp(sz.as_float() / 100, 1.0f, 400.0f);
        // The run is nearer to the text than the paragraph's defaults, so it is read last and
        // wins.
        if (auto sz = Path(title, {"r", "rPr"}).attribute("sz")) out.titleSize = std::clamp(sz.as_float() / 100, 1.0f, 400.0f);
        pugi::xml_node valueAxis = Child(plot, "valAx"), categoryAxis = Child(plot, "catAx");
        // One size serves the labels of both axes: the value axis is asked first, and the category
        // axis just when there is no value axis.
        ReadChartText(valueAxis ? valueAxis : categoryAxis, out.labelSize, &out.labelFace);
        // Data labels start from the final axis size, so this line has to stay between the axis
        // text and the loop.
        out.dataLabelSize = out.labelSize;
        for (pugi::xml_node group = plot.first_child(); group; group = group.next_sibling()) {
            ReadChartText(Child(group, "dLbls"), out.dataLabelSize, nullptr);
            // There is one data label size for the whole chart; if several series state one, the
            // last in the file counts.
            for (pugi::xml_node ser : group.children())
                if (LocalName(ser) == "ser") ReadChartText(Child(ser, "dLbls"), out.dataLabelSize, nullptr);
        }
        pugi::xml_node grid = Path(valueAxis, {"majorGridlines", "spPr", "ln"});
        if (auto colour = ReadColour(Child(grid, "solidFill"), colours)) out.gridArgb = *colour;
        if (auto w = grid.attribute("w")) out.gridWidth = std::clamp(EmuToPoints(w.as_double()), 0.25f, 10.0f);
        if (auto axis = ReadColour(Path(categoryAxis, {"spPr", "ln", "solidFill"}), colours)) out.categoryAxisArgb = *axis;
        if (auto axis = ReadColour(Path(valueAxis, {"spPr", "ln", "solidFill"}), colours)) out.valueAxisArgb = *axis;
        out.categoriesAtAxis = std::string_view(Child(categoryAxis, "tickLblPos").attribute("val").value()) != "low";
        ReadChartText(Path(space, {"chart", "legend"}), out.legendSize, &out.legendFace);
    }

    // Follows a frame's reference to the chart part and builds the chart from the values cached in
    // it. Returns null when the part cannot be reached or read, has no chart group of a known
    // kind, or has no series.
    std::shared_ptr<const Chart> ReadChart(pugi::xml_node reference, const ShapeScope& scope) {
        const auto rel = scope.part->rels.find(RelationshipId(reference));
        if (rel == scope.part->rels.end() || rel->second.part.empty()) return nullptr;
        auto part = Load(rel->second.part);
        if (!part->ok) return nullptr;
        ColourContext colours = Colours(scope, {}, "fillRef");
        pugi::xml_node chart = Child(part->doc.document_element(), "chart");
        pugi::xml_node plot = Child(chart, "plotArea");
        auto out = std::make_shared<Chart>();
        pugi::xml_node group;
        // The first group of a known kind gives the chart its kind and its series; in a combined
        // chart the groups after it are not read.
        for (pugi::xml_node c = plot.first_child(); c && !group; c = c.next_sibling()) {
            const std::string_view name = LocalName(c);
            if (name == "barChart" || name == "bar3DChart") {
                group = c;
                out->kind = std::string_view(Child(c, "barDir").attribute("val").value()) == "bar" ? Chart::Kind::Bar : Chart::Kind::Column;
            } else if (name == "lineChart" || name == "line3DChart") {
                group = c, out->kind = Chart::Kind::Line;
            } else if (name == "pieChart" || name == "pie3DChart" || name == "doughnutChart") {
                group = c, out->kind = Chart::Kind::Pie;
            }
        }
        if (!group) return nullptr;
        // The gap is a percentage of a column's width: 150 becomes 1.5.
        if (auto gap = Child(group, "gapWidth").attribute("val")) out->gap = std::clamp(gap.as_float() / 100, 0.0f, 5.0f);
        static const char* accents[] = {"accent1", "accent2", "accent3", "accent4", "accent5", "accent6"};
        for (pugi::xml_node ser : group.children()) {
            if (LocalName(ser) != "ser" || out->series.size() >= 64) continue;
            ChartSeries series;
            const std::vector<std::wstring> name = CachedTexts(Child(Child(ser, "tx"), "strRef"));
            series.name = name.empty() ? Wide(Child(Child(ser, "tx"), "v").child_value()) : name.front();
            series.values = CachedNumbers(Child(Child(ser, "val"), "numRef"));
            // Empty when the values are not a reference; literal numbers are tried next.
            if (series.values.empty()) series.values = CachedNumbers(Child(ser, "val"));
            // The six accents repeat, so the seventh series has index 6 % 6 = 0 and gets accent1
            // again.
            const size_t index = out->series.size() % 6;
            series.argb = SchemeColour(accents[index], colours).value_or(0xFF4472C4);
            pugi::xml_node spPr = Child(ser, "spPr");
            if (auto colour = ReadColour(Child(spPr, "solidFill"), colours)) series.argb = *colour;
            else if (auto line = ReadColour(Path(spPr, {"ln", "solidFill"}), colours); line && out->kind == Chart::Kind::Line) series.argb = *line;
            for (pugi::xml_node dPt : ser.children())
                if (LocalName(dPt) == "dPt") {
                    // The index comes from the file and sizes the vector below, so it is capped
                    // first.
                    const size_t idx = std::min<size_t>(Child(dPt, "idx").attribute("val").as_uint(), 10000);
                    if (series.pointColours.size() <= idx) series.pointColours.resize(idx + 1, 0);
                    // 0 marks a point without a colour of its own.
                    series.pointColours[idx] = ReadColour(Path(dPt, {"spPr", "solidFill"}), colours).value_or(0);
                }
            // Categories are shared by the chart and come from the first series that has them.
            if (out->categories.empty()) out->categories = CategoryTexts(Child(ser, "cat"));
            series.marker = MarkerSide(Child(ser, "marker"), Child(group, "marker"));
            if (auto width = Child(spPr, "ln").attribute("w"))
                series.lineWidth = std::clamp(EmuToPoints(width.as_double()), 0.25f, 20.0f);
            series.showValues = ShowsValues(Child(ser, "dLbls")).value_or(ShowsValues(Child(group, "dLbls")).value_or(false));
            out->series.push_back(std::move(series));
        }
        if (out->series.empty()) return nullptr;
        // Slices of a pie are told apart by colour, so each value of the first series gets one.
        // Colours that the file gave stay, and slice 6 starts again at accent1.
        if (out->kind == Chart::Kind::Pie)
            for (size_t i = 0; i < out->series[0].values.size(); ++i) {
                auto& slices = out->series[0].pointColours;
                if (slices.size() <= i) slices.resize(i + 1, 0);
                if (!slices[i]) slices[i] = SchemeColour(accents[i % 6], colours).value_or(0xFF4472C4);
            }
        out->legend = bool(Child(chart, "legend"));
        const std::string_view place = Path(chart, {"legend", "legendPos"}).attribute("val").value();
        out->legendPlace = place == "b" ? Chart::Place::Bottom : place == "t" ? Chart::Place::Top
                         : place == "l" ? Chart::Place::Left : Chart::Place::Right;
        ReadChartLook(part->doc.document_element(), plot, colours, *out);
        std::wstring title;
        for (pugi::xml_node p : Path(chart, {"title", "tx", "rich"}).children())
            if (LocalName(p) == "p")
                for (pugi::xml_node r : p.children())
                    if (LocalName(r) == "r") title += Wide(Child(r, "t").child_value());
        out->title = title;
        if (auto fill = ReadColour(Path(plot, {"spPr", "solidFill"}), colours)) out->plotFill = *fill;
        return out;
    }

    // The look a table style gives a cell: its fill, its text's colour and weight, its borders.
    struct CellLook {
        // An empty member means that the style says nothing of it, so the layers below show
        // through.
        std::optional<Fill> fill;
        std::optional<uint32_t> textColour;
        std::optional<bool> bold;
        std::optional<Outline> border;
    };

    // Lays one part of a table style over the look gathered so far. What the part does not state
    // is kept, and an empty node changes nothing, so the caller need not check that a style has
    // the part.
    void OverLook(CellLook& look, pugi::xml_node part, const XmlPart& owner, const ColourContext& colours) {
        if (!part) return;
        pugi::xml_node tcStyle = Child(part, "tcStyle");
        if (auto fill = ReadFill(Child(tcStyle, "fill"), owner, colours)) look.fill = fill;
        if (pugi::xml_node text = Child(part, "tcTxStyle")) {
            if (auto colour = ReadColour(text, colours)) look.textColour = colour;
            if (auto b = text.attribute("b")) look.bold = std::string_view(b.value()) == "on";
        }
        for (pugi::xml_node side = Child(tcStyle, "tcBdr").first_child(); side; side = side.next_sibling()) {
            pugi::xml_node ln = Child(side, "ln");
            if (!ln) continue;
            Outline border;
            border.visible = !Child(ln, "noFill");
            border.width = std::clamp(EmuToPoints(ln.attribute("w").as_double(12700)), 0.0f, 100.0f);
            border.argb = ReadColour(Child(ln, "solidFill"), colours).value_or(0xFF000000);
            // A look holds one border for the four sides: the first side in the file that has a
            // line provides it, and the loop ends there.
            look.border = border;
            break;
        }
    }

    // A table style by its id: the presentation's own table styles part, else the built-in style decks
    // name without writing it out ("Medium Style 2 - Accent 1", the usual default).
    pugi::xml_node TableStyle(const std::string& id) {
        // Loaded at the first table that is met. Load does not return null, so a package without
        // the part is not asked again for the next table.
        if (!tableStyles_) {
            tableStyles_ = Load(Related(*presentationPart_, "tableStyles"));
            builtInStyles_ = std::make_shared<XmlPart>();
            builtInStyles_->ok = ParseXml(kBuiltInTableStyles, builtInStyles_->doc);
        }
        // The presentation's own styles come first, so a deck that writes out the default style
        // overrides the built-in copy. The nodes returned stay valid because both parts are
        // members.
        for (const auto& part : {tableStyles_, builtInStyles_})
            if (part->ok)
                for (pugi::xml_node style : part->doc.document_element().children())
                    if (LocalName(style) == "tblStyle" && id == style.attribute("styleId").value()) return style;
        return {};
    }

    // Fills the shape's grid: column widths, row heights and the cells row by row, each with the
    // look of the table style under its own properties.
    void ReadTable(pugi::xml_node table, const ShapeScope& scope, Shape& shape) {
        ColourContext colours = Colours(scope, {}, "fillRef");
        // The widths must be known before the cells, as the test for the last column compares with
        // their number.
        for (pugi::xml_node col : Child(table, "tblGrid").children())
            if (LocalName(col) == "gridCol")
                shape.columnWidths.push_back(std::clamp(EmuToPoints(col.attribute("w").as_double()), 0.0f, kMaxCoordinate));
        pugi::xml_node props = Child(table, "tblPr");
        const pugi::xml_node style = TableStyle(Child(props, "tableStyleId").child_value());
        const bool firstRow = props.attribute("firstRow").as_bool(), lastRow = props.attribute("lastRow").as_bool();
        const bool firstCol = props.attribute("firstCol").as_bool(), lastCol = props.attribute("lastCol").as_bool();
        const bool bandRow = props.attribute("bandRow").as_bool(), bandCol = props.attribute("bandCol").as_bool();
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node tr : table.children())
            if (LocalName(tr) == "tr") rows.push_back(tr);
        for (size_t r = 0; r < rows.size(); ++r) {
            pugi::xml_node tr = rows[r];
            shape.rowHeights.push_back(std::clamp(EmuToPoints(tr.attribute("h").as_double()), 0.0f, kMaxCoordinate));
            std::vector<TableCell> row;
            size_t c = 0;
            for (pugi::xml_node tc : tr.children()) {
                if (LocalName(tc) != "tc") continue;
                // The style's parts, the nearer ones last: the whole table, bands, first and last columns and rows.
                CellLook look;
                const XmlPart& owner = *scope.part;
                OverLook(look, Child(style, "wholeTbl"), owner, colours);
                // Bands are counted from the first row after the header: with one, row 1 gives 0
                // and band1H, row 2 gives 1 and band2H. For the header itself the unsigned
                // subtraction wraps around, but the tests below leave that value unused.
                const size_t bandR = r - (firstRow ? 1 : 0), bandC = c - (firstCol ? 1 : 0);
                if (bandRow && !(firstRow && r == 0)) OverLook(look, Child(style, bandR % 2 ? "band2H" : "band1H"), owner, colours);
                if (bandCol && !(firstCol && c == 0)) OverLook(look, Child(style, bandC % 2 ? "band2V" : "band1V"), owner, colours);
                if (lastCol && c + 1 == shape.columnWidths.size()) OverLook(look, Child(style, "lastCol"), owner, colours);
                if (firstCol && c == 0) OverLook(look, Child(style, "firstCol"), owner, colours);
                if (lastRow && r + 1 == rows.size()) OverLook(look, Child(style, "lastRow"), owner, colours);
                if (firstRow && r == 0) OverLook(look, Child(style, "firstRow"), owner, colours);
                LevelStyles levels = scope.master->other;
                for (LevelProps& level : levels) {
                    // The style's colour and weight go into every text level, below the cell's own
                    // paragraph and run properties, which ReadText applies later and which
                    // therefore win.
                    if (look.textColour) level.run.argb = look.textColour;
                    if (look.bold) level.run.bold = look.bold;
                }
                TableCell cell;
                pugi::xml_node tcPr = Child(tc, "tcPr");
                cell.text = ReadText(Child(tc, "txBody"), levels, {}, colours);
                // Has to follow ReadText, which returns a new TextBody with its own insets and
                // anchor.
                ReadCellMargins(tcPr, cell.text);
                if (look.fill) cell.fill = *look.fill;
                if (auto fill = ReadFill(tcPr, *scope.part, colours)) cell.fill = *fill;
                ReadCellBorders(tcPr, look.border.value_or(Outline{}), colours, cell);
                cell.columnSpan = std::clamp(tc.attribute("gridSpan").as_int(1), 1, 1000);
                cell.rowSpan = std::clamp(tc.attribute("rowSpan").as_int(1), 1, 1000);
                cell.merged = tc.attribute("hMerge").as_bool() || tc.attribute("vMerge").as_bool();
                row.push_back(std::move(cell));
                // Cells covered by a merge are present in the file as cells marked `merged`, so
                // counting them keeps `c` equal to the grid column.
                ++c;
                // Cells count against the same limit as shapes, so a huge table cannot grow the
                // slide past it unnoticed.
                if (++shapeCount_ > limits_.maxShapes) break;
            }
            shape.cells.push_back(std::move(row));
        }
    }

    // The cell's sides: the style's border, each side replaced by the cell's own line where it has one
    // (none without either, as presentation programs draw a table without a style).
    static void ReadCellBorders(pugi::xml_node tcPr, const Outline& styled, const ColourContext& colours, TableCell& cell) {
        static const char* sides[4] = {"lnL", "lnT", "lnR", "lnB"};
        for (int i = 0; i < 4; ++i) {
            Outline& side = cell.borders[i];
            // Each side starts as a copy of the style's border. A line of the cell's own then sets
            // visibility, width and colour, with 12700 / 12700 = 1 point and black where they are
            // not stated.
            side = styled;
            pugi::xml_node ln = Child(tcPr, sides[i]);
            if (!ln) continue;
            side.visible = !Child(ln, "noFill");
            side.width = std::clamp(EmuToPoints(ln.attribute("w").as_double(12700)), 0.0f, 100.0f);
            side.argb = ReadColour(Child(ln, "solidFill"), colours).value_or(0xFF000000);
        }
    }

    static void ReadCellMargins(pugi::xml_node tcPr, TextBody& text) {
        auto margin = [&](const char* name, float& out) {
            if (auto a = tcPr.attribute(name)) out = std::clamp(EmuToPoints(a.as_double()), 0.0f, 1000.0f);
        };
        margin("marL", text.insetLeft);
        margin("marR", text.insetRight);
        margin("marT", text.insetTop);
        margin("marB", text.insetBottom);
        const std::string_view anchor = tcPr.attribute("anchor").value();
        // In a table the vertical position is a property of the cell, so it replaces what ReadText
        // set.
        text.anchor = anchor == "ctr" ? 1 : anchor == "b" ? 2 : 0;
    }

    // Builds one slide, or nothing when the part, its layout or the layout's master cannot be
    // read; Read then lists its number as left out.
    std::optional<Slide> ReadSlide(const std::string& name) {
        auto part = Load(name);
        if (!part->ok) return std::nullopt;
        const Layout* layout = LayoutOf(Related(*part, "slideLayout"));
        if (!layout) return std::nullopt;
        const Master* master = layout->master;
        pugi::xml_node root = part->doc.document_element();
        ColourContext colours{&master->theme, &master->colourMap, {}};
        Slide slide;
        // The nearest background wins: the slide's, the layout's, the master's, and at the end a
        // solid fill in the default colour of Fill.
        auto background = ReadBackground(root, *part, colours);
        if (!background) background = layout->background;
        if (!background) background = master->background;
        if (!background) {
            background.emplace();
            background->kind = FillKind::Solid;
        }
        slide.background = *background;
        const bool showMaster = root.attribute("showMasterSp").as_bool(true);
        // The slide's switch hides the graphics of both master and layout, the layout's switch
        // those of the master alone. The master's go in first because the underlay is kept from
        // back to front. They are copied, as the originals serve other slides too.
        if (showMaster && layout->showMasterGraphics)
            slide.underlay.insert(slide.underlay.end(), master->graphics.begin(), master->graphics.end());
        if (showMaster) slide.underlay.insert(slide.underlay.end(), layout->graphics.begin(), layout->graphics.end());
        ShapeScope scope{part.get(), master, layout};
        // Set to zero after LayoutOf, which may have read a master's and a layout's shapes with
        // the same counter.
        shapeCount_ = 0;
        for (pugi::xml_node c = Path(root, {"cSld", "spTree"}).first_child(); c; c = c.next_sibling())
            if (auto shape = ReadShape(c, scope, Mapping{}, 0)) slide.shapes.push_back(std::move(*shape));
        return slide;
    }

    Package& package_;
    const DeckLimits& limits_;
    // A handle into the document that `presentationPart_` keeps alive.
    pugi::xml_node defaultText_;
    // Keyed by part name. A null entry is a master that was tried and failed; unique_ptr keeps the
    // addresses stable that layouts and scopes hold. The same holds for `layouts_`.
    std::map<std::string, std::unique_ptr<Master>> masters_;
    std::map<std::string, std::unique_ptr<Layout>> layouts_;
    std::map<std::string, std::shared_ptr<const std::string>> pictures_;
    // The fill of the group being read, empty outside groups and in groups that state none.
    std::optional<Fill> groupFill_;
    size_t shapeCount_ = 0;
    std::shared_ptr<XmlPart> presentationPart_;
    std::shared_ptr<XmlPart> tableStyles_, builtInStyles_;
};

// Recognises the container of the older binary Office formats by its first eight bytes. The size
// is tested first, so shorter input is simply no match.
bool IsCompoundFile(const std::vector<uint8_t>& bytes) {
    static const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return bytes.size() >= sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

}  // namespace

std::wstring Paragraph::Text() const {
    std::wstring out;
    // Line breaks come out as character 11, as ReadText stored them.
    for (const Run& run : runs) out += run.text;
    return out;
}

std::wstring TextBody::Text() const {
    std::wstring out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // A separator between paragraphs and not an end mark: two paragraphs "a" and "b" give
        // "a\rb", and one alone gives no separator.
        if (i) out += L'\r';
        out += paragraphs[i].Text();
    }
    return out;
}

bool TextBody::HasText() const {
    for (const Paragraph& p : paragraphs)
        if (!p.runs.empty()) return true;
    return false;
}

// Reads a deck from memory, replacing what `deck` held before. On failure the deck is left empty,
// save that NoSlides keeps the numbers of the slides left out.
DeckError LoadDeck(std::vector<uint8_t> bytes, Deck& deck, const DeckLimits& limits) {
    deck = Deck{};
    // Tested before the package is opened, so that an old binary file gets its own error and not
    // that of a broken package.
    if (IsCompoundFile(bytes)) return DeckError::BinaryFormat;
    Package package;
    if (!package.Open(std::move(bytes), limits.package)) return DeckError::NotAPackage;
    Reader reader(package, limits);
    const DeckError error = reader.Read(deck);
    if (error != DeckError::None) {
        // Taken out before the deck is reset, which would otherwise erase it.
        std::vector<int> leftOut = error == DeckError::NoSlides ? std::move(deck.leftOut) : std::vector<int>{};
        deck = Deck{};
        deck.leftOut = std::move(leftOut);
    }
    return error;
}

DeckError LoadDeckFile(const std::string& path, Deck& deck, const DeckLimits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return DeckError::NotAPackage;
    // The size is found by seeking to the end and is checked against the limit before memory is
    // set aside for it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > limits.package.maxTotalBytes) return DeckError::NotAPackage;
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that ends short of the size found above sets the stream's fail state, so a partial
    // file is not handed on.
    if (!in) return DeckError::NotAPackage;
    return LoadDeck(std::move(bytes), deck, limits);
}

}  // namespace deck
