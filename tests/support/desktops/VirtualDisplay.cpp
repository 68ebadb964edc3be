// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualDisplay.h"

#include "Await.h"
#include "TimeLimits.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

// Windows come and go while the test looks at them; an error about one that
// has gone must not end the test process, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. A request that waits for a reply then reports the failure through
    // its own result, such as a zero status or a null image, which is what the helpers here test.
    return 0;
}

struct TXFree {
    void operator()(void* Data) const { XFree(Data); }
};

// The value of a window's property of the given type: its bytes for 8-bit
// formats, longs for 32-bit ones, as Xlib hands them out.
std::unique_ptr<unsigned char, TXFree> Property(Display* Connection, Window Target, const char* Name,
                                                Atom Type, unsigned long& Items)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long bytesLeft = 0;
    unsigned char* data = nullptr;
    Items = 0;
    const Atom name = XInternAtom(Connection, Name, False);
    // Up to 4 MB, room for a window icon in many sizes.
    constexpr long LongestValue = 1 << 20;
    // A missing property is reported as a success with the type None, and one of another type with
    // its actual type, so the type has to be compared as well. Either way the caller sees zero
    // items. The length limit counts 32-bit units: 1 << 20 of them make 4 MB.
    if (XGetWindowProperty(Connection, Target, name, 0, LongestValue, False, Type, &actualType, &actualFormat, &Items,
                           &bytesLeft, &data) != Success || actualType != Type) {
        Items = 0;
    }
    return std::unique_ptr<unsigned char, TXFree>(data);
}

// A property made of 32-bit items, which Xlib hands out as longs.
std::vector<long> Longs(Display* Connection, Window Target, const char* Name, Atom Type)
{
    unsigned long items = 0;
    const auto data = Property(Connection, Target, Name, Type, items);
    // Xlib stores each 32-bit item in a long of its own, even where a long has 64 bits, so the
    // items must be stepped through as longs and not as 32-bit integers.
    const auto* values = reinterpret_cast<const long*>(data.get());
    return items ? std::vector<long>(values, values + items) : std::vector<long>();
}

std::optional<long> WindowPid(Display* Connection, Window Target)
{
    unsigned long items = 0;
    const auto data = Property(Connection, Target, "_NET_WM_PID", XA_CARDINAL, items);
    // Without exactly one item the data may be null or too short to copy from; such a window
    // counts as having no known process.
    if (items != 1)
        return std::nullopt;
    long pid = 0;
    std::memcpy(&pid, data.get(), sizeof pid);
    return pid;
}

// One colour channel of a pixel, scaled to 0..255.
int Channel(unsigned long Pixel, unsigned long Mask)
{
    // Shifting by the mask's trailing zeros brings the channel down to bit 0. With the mask 0xff00
    // the pixel 0x123456 gives 0x34, or 52 of 255, and stays 52; with the 5-bit mask 0xf800 a
    // value of 16 of 31 becomes 16 * 255 / 31 = 131. The mask must have at least one bit set, for
    // the division.
    const unsigned long value = (Pixel & Mask) >> std::countr_zero(Mask);
    const unsigned long maximum = Mask >> std::countr_zero(Mask);
    return static_cast<int>(value * 255 / maximum);
}

// What Target shows on the screen, Size pixels of it; a null image when it
// cannot be read.
QImage Capture(Display* Connection, Window Target, QSize Size)
{
    if (Size.isEmpty())
        return {};
    // This gives null when the window has gone, is not viewable or lies partly off the screen; the
    // error itself goes to IgnoreXError.
    XImage* image = XGetImage(Connection, Target, 0, 0, static_cast<unsigned>(Size.width()),
                              static_cast<unsigned>(Size.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage shot(Size, QImage::Format_RGB32);
    for (int y = 0; y < Size.height(); ++y) {
        for (int x = 0; x < Size.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The masks come from the image, so the server's own layout of the colours in a pixel
            // is followed.
            shot.setPixel(x, y, qRgb(Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                     Channel(pixel, image->blue_mask)));
        }
    }
    XDestroyImage(image);
    return shot;
}

// Every viewable window below Parent, at any depth: under a window manager a
// program's windows sit inside the frames it adds.
void CollectViewable(Display* Connection, Window Parent, std::vector<Window>& Found)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that has gone since its parent was listed ends only this branch of the search.
    if (!XQueryTree(Connection, Parent, &root, &parent, &children, &count))
        return;
    const std::unique_ptr<Window, TXFree> release(children);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A viewable window has only mapped ancestors, so nothing is lost by not descending into
        // one that is not viewable. Each window is added before those inside it.
        if (XGetWindowAttributes(Connection, children[i], &attributes) && attributes.map_state == IsViewable) {
            Found.push_back(children[i]);
            CollectViewable(Connection, children[i], Found);
        }
    }
}

} // namespace

// The screen of a laptop at 200 %, where the window scaled by 2 still fits
// with its frame. Keys do not repeat (-r): on a busy machine a key's release
// can reach the server more than the repeat delay after its press, and a
// repeated Tab would move the focus twice.
TVirtualDisplay::TVirtualDisplay()
    : server_({"Xvfb", "-displayfd", std::to_string(displayNumber_.WriteFd()), "-screen", "0", "2560x1600x24",
               "-nolisten", "tcp", "-r"},
              {.Environment = {}, .InheritedFd = displayNumber_.WriteFd(), .OutputFd = -1})
{
    // The server has its own copy of the write end by now. While ours stayed open, a reader of the
    // pipe would not see its end, even after the server had gone.
    displayNumber_.CloseWriteEnd();
    // The server writes its display number once it accepts connections.
    const std::string number = displayNumber_.ReadAll(DesktopTimeout);
    // The newline shows that the number is whole: a read cut short could give "1" for "12" and
    // lead to another display.
    if (number.empty() || number.back() != '\n')
        throw std::runtime_error("Xvfb did not report a display number");
    // The newline is left out: "99\n" becomes the display name ":99".
    name_.append(":").append(number, 0, number.size() - 1);
    // The handler holds for the whole process, for every Xlib connection in it.
    XSetErrorHandler(IgnoreXError);
    connection_ = XOpenDisplay(name_.c_str());
    if (!connection_)
        throw std::runtime_error("cannot connect to Xvfb on " + name_);
}

TVirtualDisplay::~TVirtualDisplay()
{
    // This runs before the members are destroyed, so the connection closes while server_ still
    // exists.
    if (connection_)
        XCloseDisplay(connection_);
}

TCommandResult TVirtualDisplay::Run(const std::vector<std::string>& Command) const
{
    return RunCommand(Command, DesktopTimeout, {"DISPLAY=" + name_});
}

QImage TVirtualDisplay::WholeScreen() const
{
    const Window root = DefaultRootWindow(connection_);
    XWindowAttributes screen{};
    XGetWindowAttributes(connection_, root, &screen);
    return Capture(connection_, root, QSize(screen.width, screen.height));
}

QRect TVirtualDisplay::WorkArea() const
{
    const std::vector<long> area = Longs(connection_, DefaultRootWindow(connection_), "_NET_WORKAREA", XA_CARDINAL);
    // The property has four numbers, x, y, width and height, for each virtual desktop; the first
    // desktop's are taken. With no window manager to set it, the whole screen is the work area.
    if (area.size() >= 4)
        return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                     static_cast<int>(area[3]));
    const Screen* screen = DefaultScreenOfDisplay(connection_);
    return QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
}

std::string TVirtualDisplay::TakeClipboardText(std::chrono::milliseconds Timeout) const
{
    const Atom clipboard = XInternAtom(connection_, "CLIPBOARD", False);
    const Atom text = XInternAtom(connection_, "UTF8_STRING", False);
    const TClock::time_point deadline = TClock::now() + Timeout;
    // Both waits below draw on one Timeout: of 5 s, an owner that appears after 3 s leaves 2 s for
    // its answer.
    const auto left = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()); };
    if (!Await(left(), [&] { return XGetSelectionOwner(connection_, clipboard) != None; }))
        return {};

    // The owner writes the text into a property of a window of ours.
    const Window requestor = XCreateSimpleWindow(connection_, DefaultRootWindow(connection_), 0, 0, 1, 1, 0, 0, 0);
    // This asks the clipboard's owner to convert its content to UTF-8 and to store it in the
    // requestor's property, which is named CLIPBOARD like the selection. The text arrives later,
    // announced by a SelectionNotify event.
    XConvertSelection(connection_, clipboard, text, clipboard, requestor, CurrentTime);
    XFlush(connection_);
    XEvent answer{};
    std::string content;
    // The event is sent to the client that made the window, so no event mask has to be selected
    // for it. A property of None means that the owner refused the conversion, and the result stays
    // empty.
    if (Await(left(), [&] { return XCheckTypedWindowEvent(connection_, requestor, SelectionNotify, &answer); })
        && answer.xselection.property != None) {
        unsigned long items = 0;
        const auto data = Property(connection_, requestor, "CLIPBOARD", text, items);
        content.assign(reinterpret_cast<const char*>(data.get()), items);
    }
    XDestroyWindow(connection_, requestor);
    // With the clipboard left without an owner, the next call waits for a new copy instead of
    // returning this text again.
    XSetSelectionOwner(connection_, clipboard, None, CurrentTime);
    XFlush(connection_);
    return content;
}

TWindowManager::TWindowManager(const TVirtualDisplay& Server)
    : process_({"openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"},
               {.Environment = {"DISPLAY=" + Server.Name()}, .InheritedFd = -1, .OutputFd = -1})
{
    // A window manager announces itself on the root window once it runs.
    Display* connection = Server.Connection();
    // The property is read from the server anew at each try. If the wait fails, the throw still
    // destroys process_, which is already built.
    if (!Await(DesktopTimeout, [&] {
            return !Longs(connection, DefaultRootWindow(connection), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
        }))
        throw std::runtime_error("openbox did not start on " + Server.Name());
}

// A path alone stands for a Qt program: it gets the Qt environment and is started for the
// accessibility bus.
TProgramOnDisplay::TProgramOnDisplay(const TVirtualDisplay& Server, const std::string& Path)
    : TProgramOnDisplay(Server, {Path}, {}, -1, true)
{
}

// A whole command may be any program, so it gets no Qt settings and is not started for the bus;
// apart from the caller's Environment, only DISPLAY is added.
TProgramOnDisplay::TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                                     std::vector<std::string> Environment, int ErrorFd)
    : TProgramOnDisplay(Server, Command, std::move(Environment), ErrorFd, false)
{
}

TProgramOnDisplay::TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                                     std::vector<std::string> Environment, int ErrorFd, bool OnAccessibilityBus)
    : TProgramOnDesktop(Server), server_(Server), connection_(Server.Connection())
{
    if (OnAccessibilityBus) {
        const std::vector<std::string> qt = QtProgramEnvironment("xcb");
        Environment.insert(Environment.end(), qt.begin(), qt.end());
    }
    Environment.push_back("DISPLAY=" + Server.Name());
    Start(Command,
          {.Environment = std::move(Environment), .InheritedFd = -1, .OutputFd = OutputFd(), .ErrorFd = ErrorFd},
          OnAccessibilityBus);
}

std::vector<TWindowId> TProgramOnDisplay::WindowsOfTheProgram() const
{
    std::vector<Window> viewable;
    // The search covers the whole screen, and the process number picks out the program's windows.
    // A window without a readable number matches no program, since an empty optional equals no
    // value.
    CollectViewable(connection_, DefaultRootWindow(connection_), viewable);
    std::vector<TWindowId> shown;
    for (const Window candidate : viewable)
        if (WindowPid(connection_, candidate) == Pid())
            shown.push_back(candidate);
    return shown;
}

bool TProgramOnDisplay::HasKeyboardFocus(TWindowId Target) const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(connection_, &focus, &revertTo);
    // Only the window itself counts, not one inside it. When the server reports no focus, or a
    // focus that follows the pointer, the value is no window's number and the answer is false.
    return focus == Target;
}

std::string TProgramOnDisplay::Title(TWindowId Target) const
{
    unsigned long items = 0;
    // Only the UTF-8 title is read; a window that has just the older WM_NAME gives an empty
    // string.
    const auto data =
        Property(connection_, Target, "_NET_WM_NAME", XInternAtom(connection_, "UTF8_STRING", False), items);
    return items ? std::string(reinterpret_cast<const char*>(data.get()), items) : std::string();
}

QSize TProgramOnDisplay::Size() const
{
    XWindowAttributes attributes{};
    // A default QSize is empty, so for a window that has gone Capture returns a null image without
    // asking the server.
    if (!XGetWindowAttributes(connection_, MainWindow(), &attributes))
        return {};
    return {attributes.width, attributes.height};
}

QRect TProgramOnDisplay::FrameGeometry() const
{
    int left = 0;
    int top = 0;
    Window child = 0;
    // Under a window manager the window's own position is relative to the frame around it, so its
    // corner (0, 0) is translated to the root window to get its place on the screen.
    XTranslateCoordinates(connection_, MainWindow(), DefaultRootWindow(connection_), 0, 0, &left, &top, &child);
    const QRect client(QPoint(left, top), Size());
    const std::vector<long> frame = FrameExtents();
    if (frame.size() != 4)
        return client;
    // The extents come as left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom, hence the order 0, 2, 1, 3. A client of 400x300 at (101, 121) with the extents 1, 1,
    // 20, 5 gives a frame of 402x325 at (100, 101).
    return client.adjusted(static_cast<int>(-frame[0]), static_cast<int>(-frame[2]), static_cast<int>(frame[1]),
                           static_cast<int>(frame[3]));
}

std::vector<long> TProgramOnDisplay::FrameExtents() const
{
    return Longs(connection_, MainWindow(), "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

std::vector<long> TProgramOnDisplay::MotifHints() const
{
    // The type of this property is an atom with the same name as the property.
    const Atom type = XInternAtom(connection_, "_MOTIF_WM_HINTS", False);
    return Longs(connection_, MainWindow(), "_MOTIF_WM_HINTS", type);
}

std::vector<QSize> TProgramOnDisplay::IconSizes() const
{
    // Each image: its width, its height, then its pixels.
    const std::vector<long> icon = Longs(connection_, MainWindow(), "_NET_WM_ICON", XA_CARDINAL);
    std::vector<QSize> sizes;
    // Another image is read only while two values are left for its width and height. Icons of
    // 16x16 and 32x32 take 2 + 256 and 2 + 1024 values: at goes from 0 to 258 and then to 1284,
    // the end of the data.
    for (std::size_t at = 0; at + 2 <= icon.size();) {
        const QSize size(static_cast<int>(icon[at]), static_cast<int>(icon[at + 1]));
        sizes.push_back(size);
        at += 2 + static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height());
    }
    return sizes;
}

std::vector<std::string> TProgramOnDisplay::AllowedActions() const
{
    std::vector<std::string> names;
    for (const long action : Longs(connection_, MainWindow(), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        const std::unique_ptr<char, TXFree> name(XGetAtomName(connection_, static_cast<Atom>(action)));
        // An atom the server does not know has no name and is left out.
        if (name)
            names.emplace_back(name.get());
    }
    return names;
}

QImage TProgramOnDisplay::Screenshot() const
{
    return Capture(connection_, MainWindow(), Size());
}

QImage TProgramOnDisplay::FramedScreenshot() const
{
    // The frame is not part of the program's window, so the picture is cut out of the whole
    // screen.
    return server_.WholeScreen().copy(FrameGeometry());
}

void TProgramOnDisplay::KeepWindows(const fs::path& Folder) const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(connection_, &focus, &revertTo);
    std::ofstream windows(Folder / "windows.txt");
    for (const TWindowId shown : ShownWindows())
        windows << shown << (shown == MainWindow() ? " main" : "") << (shown == focus ? " focused" : "") << "\n";
    // The focus gets a line of its own because it may be on a window that is not among those
    // listed above.
    windows << "keyboard focus: " << focus << "\n";
}

void TProgramOnDisplay::Close(TWindowId Target) const
{
    XEvent event{};
    // This is the message a window manager sends when the user clicks the close box, so it works
    // on a display without one too. It only asks: the program may still show a message or stay
    // open.
    event.xclient.type = ClientMessage;
    event.xclient.window = Target;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window, whatever events
    // that client has selected.
    XSendEvent(connection_, Target, False, NoEventMask, &event);
    XFlush(connection_);
}

void TProgramOnDisplay::Click(QPoint Point) const
{
    // With --window the point counts from the top left corner of the main window's client area, so
    // positions from the window's layout hold wherever the window stands and whatever its frame.
    // Button 1 is the left one.
    Drive({"mousemove", "--window", std::to_string(MainWindow()), std::to_string(Point.x()), std::to_string(Point.y()),
           "click", "1"});
}

void TProgramOnDisplay::PressKeys(const std::vector<std::string>& Keys) const
{
    if (Keys.empty())
        return;
    // Each entry, such as "ctrl+a", is an argument of its own; one xdotool call plays them in
    // order with KeyDelay between them.
    std::vector<std::string> arguments = {"key", "--delay", std::to_string(KeyDelay.count())};
    arguments.insert(arguments.end(), Keys.begin(), Keys.end());
    Drive(arguments);
}

void TProgramOnDisplay::Type(const std::string& Text) const
{
    // The text travels as a single argument, so its spaces reach the program as typed.
    Drive({"type", "--delay", std::to_string(KeyDelay.count()), Text});
}

void TProgramOnDisplay::Drive(const std::vector<std::string>& Arguments) const
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    const TCommandResult result = server_.Run(command);
    // A key or click that could not be sent stops the test here, with xdotool's own words, instead
    // of looking later like a program that did not react.
    if (result.ExitStatus != 0)
        throw std::runtime_error("xdotool failed: " + result.Output);
}
