// A control of a form as data: what the layout says it is, and its state
// at run time. The layout is written once (layout.cpp) and used both by the
// model's initial state and by the view.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kalvenrum {

// Fifteen twips to the logical pixel: the view, the platform and the chart
// picture turn the layout's twips into pixels with it (Qt scales logical
// pixels on high-DPI screens).
inline constexpr int kTwipsPerPixel = 15;

enum class ControlKind {
    Panel,          // bevelled 3-D panel, may show a caption and hold controls
    PictureButton,  // up and down picture, pressed/not-pressed value
    Label,
    PictureBox,  // drawing surface
    TextBox,     // one-line editable text
    Image,
    Line,  // one pixel; left/top/width/height hold x1, y1, x2, y2
    Timer,
    // The conversion dialog's own kinds. An option button's value (set or not)
    // is its pressed value; the buttons of one container form a group.
    OptionButton,
    PushButton,
};

enum class Align { Left, Center, Right };

enum class FontFace { MsSansSerif, ArialCe, CourierNewCe, MsSerif };

struct FontSpec {
    FontFace face = FontFace::MsSansSerif;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kLightYellow{255, 255, 224};

// The pictures drawn by the view's own code.
enum class Picture {
    None,
    D1Btn,
    D2Btn,
    DzisBtn,
    PodsumujBtn,
    DoPlikuBtn,
    ArrowLeft,
    ArrowRight,
    ArrowDown,
    ArrowUp,
    PomocBtn,
    WyjscieBtn,
    TakBtn,
    NieBtn,
    OKBtn,
    AnulujBtn,
    WykresBtn,
    TriangleUp,
    TriangleDown,
    Logo,
};

// What the layout fixes about a control.
struct ControlDesign {
    const char* name = "";
    ControlKind kind = ControlKind::Label;
    const char* container = nullptr;               // nullptr: the form itself
    int left = 0, top = 0, width = 0, height = 0;  // twips; lines: x1, y1, x2, y2
    const char* caption = "";                      // UTF-8
    FontSpec font{};
    std::optional<Rgb> foreground;  // nullopt: window text colour
    std::optional<Rgb> background;  // nullopt: button face (or transparent for labels)
    Align align = Align::Left;
    bool wordWrap = false;
    bool autoSize = false;
    bool border = false;       // single-line border (labels)
    bool elideMiddle = false;  // a text too wide loses its middle to an ellipsis (a path)
    Picture picture = Picture::None;
    bool visible = true;
    int interval = 0;  // timers: milliseconds between ticks
};

// A design with its kind, geometry and caption; a layout adds the rest.
constexpr ControlDesign Design(const char* name, ControlKind kind, const char* container, int left, int top, int width,
                               int height, const char* caption = "") {
    ControlDesign s;
    s.name = name;
    s.kind = kind;
    s.container = container;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.caption = caption;
    return s;
}

// A control at run time. Captions are the window's working storage.
struct Control {
    const ControlDesign* design = nullptr;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    bool pressed = false;  // picture buttons
    Align align = Align::Left;
    int z = 0;         // stacking order among siblings, higher on top
    int interval = 0;  // timers: milliseconds between ticks, 0 stopped

    QString name() const { return design ? QString::fromUtf8(design->name) : QString(); }
};

// The initial state a design gives.
Control MakeControl(const ControlDesign& design);

}  // namespace kalvenrum
