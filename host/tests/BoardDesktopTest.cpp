// The board on a real X desktop (Xvfb with openbox, with and without xcompmgr), used with the pointer as a
// teacher uses it (xdotool) and judged by what the screen shows: the right-button menu on a slide made by
// LibreOffice, the object strip each time it comes up, a ruler line on the ruler's edge, the resize handle
// under the pointer, and the board window's size without a window manager.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Paths.h"
#include "wbtesting/PeerProcess.h"
#include "wbtesting/TempDir.h"
#include "wbtesting/Waits.h"

namespace {

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom outside
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The screen's pixels as 0xRRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The box of the pixels near that colour within `area`; empty when there are none.
std::optional<Box> BoxOfColour(const Picture& p, uint32_t colour, Box area, int tolerance = 24) {
    std::optional<Box> found;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (!Near(p.At(x, y), colour, tolerance)) continue;
            if (!found) found = Box{x, y, x + 1, y + 1};
            found->left = std::min(found->left, x), found->top = std::min(found->top, y);
            found->right = std::max(found->right, x + 1), found->bottom = std::max(found->bottom, y + 1);
        }
    return found;
}

// Pixels of `after` inside the box that differ from `before`, as a share of the box.
double ChangedShare(const Picture& before, const Picture& after, Box box) {
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) changed += before.At(x, y) != after.At(x, y) ? 1 : 0;
    return double(changed) / double(std::max(1, box.Width() * box.Height()));
}

// Xvfb with a window manager (or none), a compositor on request, the host on a script that ends with
// "hold", and the pointer and keys of xdotool.
class Desktop {
public:
    bool Start(bool windowManager, bool compositor) {
        xvfb_.emplace(nettest::XvfbOnAFreeDisplay(std::to_string(kScreenWidth) + "x" +
                                                  std::to_string(kScreenHeight) + "x24"),
                      "/dev/null");
        const std::string number = xvfb_->ReadLine();
        if (number.empty()) return false;
        display_ = ":" + number;
        c_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(c_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        if (windowManager) {
            wm_.emplace(Env({"/usr/bin/openbox"}), "/dev/null");
            if (!wbtesting::WaitUntil([&] { return HasProperty("_NET_SUPPORTING_WM_CHECK"); })) return false;
        }
        if (compositor) {
            compositor_.emplace(Env({"/usr/bin/xcompmgr"}), "/dev/null");
            if (!wbtesting::WaitUntil([&] { return SelectionOwned("_NET_WM_CM_S0"); })) return false;
        }
        return true;
    }
    ~Desktop() {
        for (std::optional<nettest::PeerProcess>* p : {&host_, &compositor_, &wm_})
            if (*p) (*p)->Terminate(), p->reset();
        if (c_) xcb_disconnect(c_);
        if (xvfb_) xvfb_->Terminate();
    }

    // Starts the host on the script's lines; true once it has run them and holds the board.
    bool Host(const std::vector<std::string>& lines) {
        std::ofstream script(dir_ / "script.txt");
        for (const std::string& line : lines) script << line << "\n";
        script.close();
        const std::string program = os::ProgramFolder() + "/whiteboard";
        host_.emplace(Env({program, "--script", (dir_ / "script.txt").string()}), (dir_ / "host.log").string());
        for (int i = 0; i < 50; ++i) {
            const std::optional<std::string> line = host_->ReadLineWithin(wbtesting::kEventDeadline);
            if (!line) return false;
            if (*line == "hold") return Settled();
        }
        return false;
    }
    int Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/env", "DISPLAY=" + display_, "/usr/bin/xdotool"});
        return nettest::RunProgram(args);
    }
    // A drag with the left button in steps of at most 10 px, as a hand moves.
    void Drag(int x0, int y0, int x1, int y1) {
        Xdo({"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", "1"});
        const int steps = std::max(1, std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 10);
        for (int i = 1; i <= steps; ++i)
            Xdo({"mousemove", std::to_string(x0 + (x1 - x0) * i / steps), std::to_string(y0 + (y1 - y0) * i / steps)});
        Xdo({"mouseup", "1"});
    }
    Picture Screen() {
        Picture p;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, kScreenWidth, kScreenHeight, ~0u), nullptr);
        if (!image) return p;
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        p.width = kScreenWidth, p.height = kScreenHeight;
        p.rgb.assign(data, data + size_t(kScreenWidth) * kScreenHeight);
        for (uint32_t& v : p.rgb) v &= 0xFFFFFF;
        free(image);
        return p;
    }
    // The screen once it has stopped changing (the host paints after the X server said it mapped).
    Picture Settle() {
        Picture last = Screen();
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            Picture now = Screen();
            if (now.rgb == last.rgb) return now;
            last = std::move(now);
        }
        return last;
    }
    // The viewable top-level windows (the window manager's frames left out), front first.
    std::vector<Box> Windows() {
        std::vector<Box> boxes;
        CollectViewable(root_, 0, boxes);
        std::reverse(boxes.begin(), boxes.end());
        return boxes;
    }

private:
    std::vector<std::string> Env(std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/env", "DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                                   "DBUS_SESSION_BUS_ADDRESS=disabled:", "HOME=" + dir_.str(),
                                   "XDG_CONFIG_HOME=" + (dir_ / "config").string()});
        return args;
    }
    bool Settled() {
        Settle();
        return true;
    }
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }
    bool HasProperty(const char* name) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, root_, Atom(name), XCB_ATOM_ANY, 0, 1), nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        free(reply);
        return has;
    }
    bool SelectionOwned(const char* name) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, Atom(name)), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        free(owner);
        return owned;
    }
    // Windows with WM_CLASS (the programs' own) that are viewable, bottom first, in screen coordinates.
    void CollectViewable(xcb_window_t window, int depth, std::vector<Box>& boxes) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t child = children[i];
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, child), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!viewable) continue;
            xcb_get_property_reply_t* klass = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, child, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
            const bool program = klass && xcb_get_property_value_length(klass) > 0;
            free(klass);
            if (program) {
                xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, child), nullptr);
                xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
                    c_, xcb_translate_coordinates(c_, child, root_, 0, 0), nullptr);
                if (g && at && g->width > 1 && g->height > 1)
                    boxes.push_back(Box{at->dst_x, at->dst_y, at->dst_x + g->width, at->dst_y + g->height});
                free(g);
                free(at);
            } else if (depth < 3) {
                CollectViewable(child, depth + 1, boxes);
            }
        }
        free(tree);
    }

    wbtesting::TempDir dir_;
    std::optional<nettest::PeerProcess> xvfb_, wm_, compositor_, host_;
    std::string display_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

struct Setting {
    const char* name;
    bool compositor;
};
void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

class BoardDesktop : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/openbox"})
            if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
        if (GetParam().compositor && !std::filesystem::exists("/usr/bin/xcompmgr")) GTEST_SKIP() << "no xcompmgr";
        ASSERT_TRUE(desktop.Start(true, GetParam().compositor));
    }
    // The box of the window that came up over the board (front-most, not the board itself).
    std::optional<Box> WindowOverBoard() {
        for (const Box& b : desktop.Windows())
            if (b.Width() < kScreenWidth - 10) return b;
        return std::nullopt;
    }
    std::optional<Box> WaitForWindowOverBoard() {
        std::optional<Box> box;
        wbtesting::WaitUntil([&] { return bool(box = WindowOverBoard()); });
        return box;
    }
    void RightClick(int x, int y) { desktop.Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "3"}); }

    Desktop desktop;
};

// The slide show's deck as LibreOffice writes it: slide 2 with a title and a text frame that spans the
// slide below it, two short lines at its top.
std::optional<std::filesystem::path> LibreOfficeDeck(const std::filesystem::path& folder) {
    if (!std::filesystem::exists("/usr/bin/soffice")) return std::nullopt;
    const char* frame =
        "<draw:frame presentation:style-name=\"pr1\" presentation:class=\"%s\" svg:x=\"1.4cm\" svg:y=\"%s\" "
        "svg:width=\"25.2cm\" svg:height=\"%s\"><draw:text-box>%s</draw:text-box></draw:frame>";
    const auto Frame = [&](const char* kind, const char* y, const char* h, const std::string& text) {
        char buffer[1024];
        std::snprintf(buffer, sizeof buffer, frame, kind, y, h, text.c_str());
        return std::string(buffer);
    };
    std::ofstream(folder / "deck.fodp")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
           "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
           "<office:automatic-styles><style:page-layout style:name=\"PM1\"><style:page-layout-properties "
           "fo:page-width=\"28cm\" fo:page-height=\"15.75cm\"/></style:page-layout>"
           "<style:style style:name=\"pr1\" style:family=\"presentation\"><style:graphic-properties "
           "draw:fill=\"none\" draw:stroke=\"none\"/></style:style></office:automatic-styles>"
           "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
           "</office:master-styles><office:body><office:presentation>"
           "<draw:page draw:name=\"One\" draw:master-page-name=\"Default\">"
        << Frame("title", "0.6cm", "2.6cm", "<text:p>First slide</text:p>")
        << "</draw:page><draw:page draw:name=\"Two\" draw:master-page-name=\"Default\">"
        << Frame("title", "0.6cm", "2.6cm", "<text:p>Second slide</text:p>")
        << Frame("outline", "3.7cm", "11.3cm", "<text:p>A short line of text</text:p><text:p>Another line</text:p>")
        << "</draw:page></office:presentation></office:body></office:document>\n";
    const int converted = nettest::RunProgram({"/usr/bin/env", "HOME=" + folder.string(), "/usr/bin/soffice",
                                               "--headless", "--convert-to", "pptx", "--outdir", folder.string(),
                                               (folder / "deck.fodp").string()});
    if (converted != 0 || !std::filesystem::exists(folder / "deck.pptx")) return std::nullopt;
    return folder / "deck.pptx";
}

// A black pixel of the text in the box (a glyph's), searched row by row.
std::optional<std::pair<int, int>> GlyphPixel(const Picture& p, Box area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Near(p.At(x, y), 0x000000, 40)) return std::make_pair(x, y);
    return std::nullopt;
}

TEST_P(BoardDesktop, OnASlideTheRightButtonGivesTheBoardMenuOffTheTextAndAPaintedStripOnIt) {
    wbtesting::TempDir folder;
    const std::optional<std::filesystem::path> deck = LibreOfficeDeck(folder.path());
    if (!deck) GTEST_SKIP() << "LibreOffice did not make the deck";
    ASSERT_TRUE(desktop.Host({"import " + deck->string(), "nextpage", "hold"}));
    const Picture board = desktop.Settle();
    // Blank space inside the text frame, right of its two lines.
    RightClick(1000, 300);
    std::optional<Box> menu = WaitForWindowOverBoard();
    ASSERT_TRUE(menu) << "a window came up";
    EXPECT_GT(menu->Height(), 300) << "the board menu, not the text's strip (" << menu->Width() << " wide)";
    EXPECT_GT(ChangedShare(board, desktop.Settle(), *menu), 0.3) << "the menu is painted";
    desktop.Xdo({"key", "Escape"});
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return !WindowOverBoard(); }));
    // On the text's glyphs: its strip; on the other line's glyphs (the click raises the board) it comes
    // up there, painted above the board. An Escape between them is what a teacher presses.
    const std::optional<std::pair<int, int>> first = GlyphPixel(board, Box{60, 200, 600, 260});
    const std::optional<std::pair<int, int>> second = GlyphPixel(board, Box{60, 285, 600, 360});
    ASSERT_TRUE(first && second) << "the slide's two lines show";
    for (const auto& glyph : {*first, *second}) {
        SCOPED_TRACE(::testing::Message() << "right click at " << glyph.first << "," << glyph.second);
        RightClick(glyph.first, glyph.second);
        std::optional<Box> strip;
        ASSERT_TRUE(wbtesting::WaitUntil([&] {
            strip = WindowOverBoard();
            return strip && strip->left > glyph.first && std::abs(strip->top - glyph.second) < 40;
        })) << "the strip came up beside the pointer; over the board: "
             << (strip ? std::to_string(strip->left) + "," + std::to_string(strip->top) + " " +
                             std::to_string(strip->Width()) + "x" + std::to_string(strip->Height())
                       : std::string("nothing"));
        EXPECT_LT(strip->Width(), 100) << "the text's strip";
        EXPECT_GT(ChangedShare(board, desktop.Settle(), *strip), 0.3) << "the strip is painted where it is mapped";
        desktop.Xdo({"key", "Escape"});
        EXPECT_TRUE(wbtesting::WaitUntil([&] { return !WindowOverBoard(); })) << "Escape closes the strip";
    }
}

// The right-button menu whole on a 1366 x 768 screen: from Pens to Quit without scrolling (a menu taller
// than the screen is held to the screen's height and scrolls).
TEST_P(BoardDesktop, TheBoardMenuFitsTheScreen) {
    ASSERT_TRUE(desktop.Host({"hold"}));
    const Picture board = desktop.Settle();
    RightClick(kScreenWidth / 2, 60);
    const std::optional<Box> menu = WaitForWindowOverBoard();
    ASSERT_TRUE(menu) << "the menu came up";
    EXPECT_GE(menu->top, 0);
    EXPECT_LT(menu->Height(), kScreenHeight - 40) << "the whole menu, not a scrolling part of it";
    EXPECT_LE(menu->bottom, kScreenHeight);
    EXPECT_GT(ChangedShare(board, desktop.Settle(), *menu), 0.3) << "the menu is painted";
    desktop.Xdo({"key", "Escape"});
}

// The ruler's body colour and its outline's, and the pen's.
constexpr uint32_t kRulerFace = 0xE2DDCA, kRulerOutline = 0x7A6A3A, kInk = 0x000000;

// A teacher draws along the ruler's top edge, pressing on the ruler: the line shows along that edge while
// the ruler still lies there, and stays there once it is closed.
TEST_P(BoardDesktop, ALineDrawnAlongTheRulerLiesOnItsEdge) {
    ASSERT_TRUE(desktop.Host({"menu Tools/Ruler", "hold"}));
    const Picture shown = desktop.Settle();
    const std::optional<Box> ruler = BoxOfColour(shown, kRulerOutline, Box{0, 0, kScreenWidth, kScreenHeight}, 16);
    ASSERT_TRUE(ruler) << "the ruler shows";
    const int edge = ruler->top;  // the scale's top edge, as the teacher sees it
    desktop.Drag(ruler->left + 150, edge + 3, ruler->left + 550, edge + 3);
    const Box aboveTheEdge{ruler->left + 200, edge - 6, ruler->left + 500, edge};
    const std::optional<Box> whileOpen = BoxOfColour(desktop.Settle(), kInk, aboveTheEdge, 60);
    ASSERT_TRUE(whileOpen) << "the line shows along the open ruler's edge at " << edge;
    EXPECT_EQ(whileOpen->bottom, edge) << "it touches the edge";
    EXPECT_GE(whileOpen->Width(), aboveTheEdge.Width() - 2) << "all along the drag";
    // The close button: 35 px across at (81, 70) of the ruler's picture, which is clear above the scale.
    const int pictureTop = edge - 9;
    desktop.Xdo({"mousemove", std::to_string(ruler->left + 81 + 17), std::to_string(pictureTop + 70 + 17),
                 "click", "1"});
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return !BoxOfColour(desktop.Screen(), kRulerFace, *ruler, 4); }))
        << "the ruler closed; it showed at " << ruler->left << "," << ruler->top << " " << ruler->Width() << "x"
        << ruler->Height();
    const std::optional<Box> line =
        BoxOfColour(desktop.Settle(), kInk, Box{ruler->left + 200, 0, ruler->left + 500, kScreenHeight}, 60);
    ASSERT_TRUE(line) << "the line shows";
    EXPECT_NEAR((line->top + line->bottom) / 2.0, edge, 2) << "on the ruler's edge at " << edge;
    EXPECT_LE(line->Height(), 5) << "one straight line";
}

// The isosceles set square's fill is faint white: over the white board it shows white, as the board
// shows through it, with or without a compositor.
TEST_P(BoardDesktop, TheSetSquareShowsTheWhiteBoardThroughItsFill) {
    ASSERT_TRUE(desktop.Host({"menu Tools/Isosceles set square", "hold"}));
    const Picture shown = desktop.Settle();
    // Everything on the empty board (inside its frame) that is not near white is the set square's.
    const std::optional<Box> square = BoxOfColour(shown, 0x000000, Box{30, 30, kScreenWidth - 30, kScreenHeight}, 200);
    ASSERT_TRUE(square) << "the set square shows";
    // Its apex is at the top of the box, in the middle: a third of the way down, the middle is fill.
    const int x = (square->left + square->right) / 2, y = square->top + square->Height() / 3;
    char seen[16];
    std::snprintf(seen, sizeof seen, "%06X", shown.At(x, y));
    EXPECT_TRUE(Near(shown.At(x, y), 0xFFFFFF, 8)) << "the fill at " << x << "," << y << " shows #" << seen
                                                   << " over the white board";
}

// The selection frame's colour.
constexpr uint32_t kFrame = 0x8EEA3B;

TEST_P(BoardDesktop, TheResizeHandleStaysUnderThePointerInEveryDirection) {
    // Two rectangles (page points), then a band over both in the select mode, dragged as a teacher drags it.
    ASSERT_TRUE(desktop.Host({"shape rectangle", "down 300 200", "move 400 260", "up 400 300", "down 450 200",
                              "move 500 260", "up 600 300", "select", "hold"}));
    desktop.Drag(260, 170, 660, 360);
    const auto frameNow = [&] { return BoxOfColour(desktop.Settle(), kFrame, Box{0, 30, kScreenWidth, kScreenHeight}, 30); };
    std::optional<Box> frame = frameNow();
    ASSERT_TRUE(frame) << "the band's selection frame shows";
    // The handle's picture lies over the frame's bottom-right corner; the pointer takes it 10 px in.
    int x = frame->right + 8, y = frame->bottom + 8;
    const struct {
        const char* name;
        int dx, dy;
    } drags[] = {{"down and right", 100, 100}, {"straight down", 0, 100}, {"left and up", -80, -30},
                 {"straight right", 90, 0}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        const int grabX = x - frame->right, grabY = y - frame->bottom;
        desktop.Drag(x, y, x + drag.dx, y + drag.dy);
        x += drag.dx, y += drag.dy;
        frame = frameNow();
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->right + grabX, x, 3) << "the handle is where the pointer let it go";
        EXPECT_NEAR(frame->bottom + grabY, y, 3);
    }
}

// The magnifier's lens, as it first opens at the screen's centre, 400 x 250 at zoom 2, shows what lies under
// it enlarged about its centre. A red upright and a blue level line cross near the centre and run on past the
// lens, so the screen shows where they truly are; inside the lens each must lie twice as far from the lens's
// centre as it does on the screen.
TEST_P(BoardDesktop, TheMagnifierEnlargesWhatLiesUnderItsCentre) {
    constexpr int kZoom = 2, kCentreX = kScreenWidth / 2, kCentreY = kScreenHeight / 2;
    constexpr Box kLens{kCentreX - 200, kCentreY - 125, kCentreX + 200, kCentreY + 125};
    constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
    ASSERT_TRUE(desktop.Host({"width 4", "colour ff0000", "down 700 150", "move 700 400", "up 700 650",
                              "colour 0000ff", "down 250 380", "move 700 380", "up 1150 380", "menu Tools/Magnifier",
                              "hold"}));
    const Picture shown = desktop.Settle();
    // Where the lines are on the screen: the upright above the lens, the level line left of it.
    const std::optional<Box> upright = BoxOfColour(shown, kRed, Box{kLens.left, 60, kLens.right, kLens.top - 10}, 60);
    const std::optional<Box> level = BoxOfColour(shown, kBlue, Box{60, kLens.top, kLens.left - 10, kLens.bottom}, 60);
    ASSERT_TRUE(upright && level) << "both lines show outside the lens";
    const double x = (upright->left + upright->right) / 2.0, y = (level->top + level->bottom) / 2.0;
    // Inside the lens, away from its frame, its bar and the other line.
    const Box inside{kLens.left + 20, kLens.top + 20, kLens.right - 20, kLens.bottom - 40};
    const std::optional<Box> bigUpright = BoxOfColour(shown, kRed, Box{inside.left, inside.top, inside.right, inside.top + 30}, 60);
    const std::optional<Box> bigLevel = BoxOfColour(shown, kBlue, Box{inside.left, inside.top, inside.left + 60, inside.bottom}, 60);
    ASSERT_TRUE(bigUpright && bigLevel) << "the lens shows both lines enlarged as soon as it opens";
    EXPECT_NEAR((bigUpright->left + bigUpright->right) / 2.0, kCentreX + kZoom * (x - kCentreX), kZoom * 2)
        << "the upright lies at " << x << " on the screen";
    EXPECT_NEAR((bigLevel->top + bigLevel->bottom) / 2.0, kCentreY + kZoom * (y - kCentreY), kZoom * 2)
        << "the level line lies at " << y << " on the screen";
    EXPECT_NEAR(bigLevel->Height(), kZoom * level->Height(), kZoom * 2) << "enlarged " << kZoom << " times";
}

// Without a window manager nobody answers the board's wish to be maximised: it fills the screen's work
// area itself, and the page is laid out over all of it.
TEST(BoardDesktopAlone, WithoutAWindowManagerTheBoardFillsTheScreen) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    Desktop desktop;
    ASSERT_TRUE(desktop.Start(false, false));
    ASSERT_TRUE(desktop.Host({"hold"}));
    std::optional<Box> board;
    ASSERT_TRUE(wbtesting::WaitUntil([&] {
        const std::vector<Box> windows = desktop.Windows();
        if (!windows.empty()) board = windows.front();
        return board && board->Width() == kScreenWidth && board->Height() == kScreenHeight;
    })) << "the board's window: "
        << (board ? std::to_string(board->Width()) + "x" + std::to_string(board->Height()) : std::string("none"));
    EXPECT_EQ(board->left, 0);
    EXPECT_EQ(board->top, 0);
    // The page reaches the screen's bottom: a line drawn near it shows there.
    desktop.Drag(400, kScreenHeight - 20, 800, kScreenHeight - 20);
    EXPECT_TRUE(BoxOfColour(desktop.Settle(), kInk, Box{500, kScreenHeight - 30, 700, kScreenHeight - 10}, 60))
        << "the pen draws near the screen's bottom";
}

INSTANTIATE_TEST_SUITE_P(Desktops, BoardDesktop,
                         ::testing::Values(Setting{"openbox", false}, Setting{"openbox_xcompmgr", true}),
                         [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
