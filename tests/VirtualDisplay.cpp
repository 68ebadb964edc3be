// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using TClock = std::chrono::steady_clock;

// Windows come and go while the test looks at them; an error about one that
// has gone must not end the test process, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Lets unique_ptr release memory that Xlib allocated, which has to go back through XFree.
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
    // The length limit counts 32-bit units, so up to 256 KiB are read. Callers go by Items, not by
    // the pointer: it is 0 when the request fails, the property is missing or its type differs.
    if (XGetWindowProperty(Connection, Target, name, 0, 1 << 16, False, Type, &actualType, &actualFormat, &Items,
                           &bytesLeft, &data) != Success || actualType != Type) {
        Items = 0;
    }
    return std::unique_ptr<unsigned char, TXFree>(data);
}

std::optional<long> WindowPid(Display* Connection, Window Target)
{
    unsigned long items = 0;
    const auto data = Property(Connection, Target, "_NET_WM_PID", XA_CARDINAL, items);
    if (items != 1)
        return std::nullopt;
    // Xlib hands out 32-bit items as longs, even where a long has 64 bits, so a whole long is
    // copied.
    long pid = 0;
    std::memcpy(&pid, data.get(), sizeof pid);
    return pid;
}

// One colour channel of a pixel, scaled to 0..255.
int Channel(unsigned long Pixel, unsigned long Mask)
{
    // With the mask 0xff0000, the pixel 0xc0dcc0 is shifted by 16 bits to 192, and 192 * 255 / 255
    // stays 192. A 5-bit channel has the maximum 31, which scales to 255. The mask must have at
    // least one bit set, or the maximum is 0.
    const unsigned long value = (Pixel & Mask) >> std::countr_zero(Mask);
    const unsigned long maximum = Mask >> std::countr_zero(Mask);
    return static_cast<int>(value * 255 / maximum);
}

} // namespace

// Xvfb picks a free display number itself and writes it to the inherited pipe end, so servers
// running side by side do not clash. displayNumber_ has to be initialised before server_, whose
// arguments use it.
TVirtualDisplay::TVirtualDisplay()
    : server_({"Xvfb", "-displayfd", std::to_string(displayNumber_.WriteFd()), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp"},
              {.Environment = {}, .InheritedFd = displayNumber_.WriteFd(), .OutputFd = -1})
{
    // A pipe ends only when all its write ends are closed, so this process drops its own before
    // reading.
    displayNumber_.CloseWriteEnd();
    // The server writes its display number once it accepts connections.
    const std::string number = displayNumber_.ReadAll(std::chrono::seconds(30));
    // The closing newline shows that the number arrived whole; it is then cut off, so "99\n"
    // becomes ":99".
    if (number.empty() || number.back() != '\n')
        throw std::runtime_error("Xvfb did not report a display number");
    name_.append(":").append(number, 0, number.size() - 1);
    // The handler applies to the whole process, not just to this connection.
    XSetErrorHandler(IgnoreXError);
    connection_ = XOpenDisplay(name_.c_str());
    if (!connection_)
        throw std::runtime_error("cannot connect to Xvfb on " + name_);
}

// The connection is closed here, before the members, and with them the server, are destroyed.
TVirtualDisplay::~TVirtualDisplay()
{
    if (connection_)
        XCloseDisplay(connection_);
}

// The suppressions keep a program built with LeakSanitizer from failing at
// exit on memory that system libraries keep to the end.
TProgramOnDisplay::TProgramOnDisplay(const TVirtualDisplay& Server, const std::string& Path)
    : TProgramOnDisplay(Server, {Path},
                        {"QT_QPA_PLATFORM=xcb", "LSAN_OPTIONS=suppressions=" SHORTEST_PATH_LSAN_SUPPRESSIONS})
{
}

// DISPLAY is added inside the initialiser because the environment must be complete when process_
// starts. The connection is borrowed from Server, which must therefore outlive this object.
TProgramOnDisplay::TProgramOnDisplay(const TVirtualDisplay& Server, const std::vector<std::string>& Command,
                                     std::vector<std::string> Environment)
    : connection_(Server.Connection()), process_(Command, [&] {
          Environment.push_back("DISPLAY=" + Server.Name());
          return TStartOptions{.Environment = std::move(Environment), .InheritedFd = -1, .OutputFd = -1};
      }())
{
}

// Sets window_, which Title, Size, Screenshot and Close rely on, so it must have returned true
// before they are called. It stops early when the program exits, since no window can follow.
bool TProgramOnDisplay::WaitForWindow(std::chrono::milliseconds Timeout)
{
    const TClock::time_point deadline = TClock::now() + Timeout;
    while (TClock::now() < deadline && !process_.WaitForExit(std::chrono::milliseconds(0))) {
        window_ = FindShownWindow();
        if (window_)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Looks only at direct children of the root, where top-level windows lie as long as no window
// manager puts them into frames of its own. Returns 0 when none fits.
unsigned long TProgramOnDisplay::FindShownWindow() const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count))
        return 0;
    const std::unique_ptr<Window, TXFree> release(children);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // Fails for a window that has gone since the list was made, which is then passed over.
        if (XGetWindowAttributes(connection_, children[i], &attributes) && attributes.map_state == IsViewable
            && WindowPid(connection_, children[i]) == process_.Pid())
            return children[i];
    }
    return 0;
}

std::string TProgramOnDisplay::Title() const
{
    unsigned long items = 0;
    const auto data =
        Property(connection_, window_, "_NET_WM_NAME", XInternAtom(connection_, "UTF8_STRING", False), items);
    return items ? std::string(reinterpret_cast<const char*>(data.get()), items) : std::string();
}

QSize TProgramOnDisplay::Size() const
{
    XWindowAttributes attributes{};
    // The empty QSize returned here also makes Screenshot return a null image.
    if (!XGetWindowAttributes(connection_, window_, &attributes))
        return {};
    return {attributes.width, attributes.height};
}

QImage TProgramOnDisplay::Screenshot() const
{
    const QSize size = Size();
    if (size.isEmpty())
        return {};
    XImage* image = XGetImage(connection_, window_, 0, 0, static_cast<unsigned>(size.width()),
                              static_cast<unsigned>(size.height()), AllPlanes, ZPixmap);
    // XGetImage can fail even after Size succeeded, for instance when the window is hidden or
    // reaches beyond the screen.
    if (!image)
        return {};
    QImage shot(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            shot.setPixel(x, y, qRgb(Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                     Channel(pixel, image->blue_mask)));
        }
    }
    // Frees the pixel data along with the image; shot holds its own copy.
    XDestroyImage(image);
    return shot;
}

void TProgramOnDisplay::Close()
{
    // Sends the message a window manager sends when the user presses the close button. The program
    // shuts down by itself, so its exit status still means something.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    // Format 32 means that the data is read as longs, matching data.l below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection_, window_, False, NoEventMask, &event);
    // Xlib buffers requests, and nothing here waits for a reply, so without the flush the event
    // could stay unsent.
    XFlush(connection_);
}
