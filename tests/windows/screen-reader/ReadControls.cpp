// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a window as a Windows screen reader does, through UI Automation:
// every element of the window whose title is the first argument, the
// window among them, found by FindAll in the order of the tree, a line each
// on standard output in UTF-8: its control type's number and its name,
// separated by a tab, with a backslash, a line break or a tab in the name
// written as \\, \n or \t. It waits for the window, and ends with 1,
// saying why on standard error, when none comes or UI Automation fails.

#include <initguid.h>

#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

// Releases a COM interface when it goes.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr()
    {
        if (pointer_)
            pointer_->Release();
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;

    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    T** Out() { return &pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    T* pointer_ = nullptr;
};

// A BSTR freed when it goes.
class TBstr {
public:
    TBstr() = default;
    ~TBstr() { SysFreeString(text_); }
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;

    BSTR* Out() { return &text_; }
    std::wstring Text() const { return text_ ? std::wstring(text_, SysStringLen(text_)) : std::wstring(); }

private:
    BSTR text_ = nullptr;
};

std::string Utf8(const std::wstring& Text)
{
    if (Text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), text.data(), size, nullptr, nullptr);
    return text;
}

// A text on one line: tabs and line breaks written out, a CR LF as one.
std::string OneLine(const std::wstring& Text)
{
    std::string line;
    for (std::size_t at = 0; at < Text.size(); ++at) {
        if (Text[at] == L'\r' && at + 1 < Text.size() && Text[at + 1] == L'\n')
            continue;
        if (Text[at] == L'\r' || Text[at] == L'\n')
            line += "\\n";
        else if (Text[at] == L'\t')
            line += "\\t";
        else if (Text[at] == L'\\')
            line += "\\\\";
        else
            line += Utf8(std::wstring(1, Text[at]));
    }
    return line;
}

int Fail(const char* What, HRESULT Result)
{
    std::fprintf(stderr, "%s failed: 0x%08lx\n", What, static_cast<unsigned long>(Result));
    return 1;
}

// The line of one element.
std::string Described(IUIAutomationElement& Element)
{
    CONTROLTYPEID type = 0;
    Element.get_CurrentControlType(&type);
    TBstr name;
    Element.get_CurrentName(name.Out());
    return std::to_string(type) + "\t" + OneLine(name.Text());
}

} // namespace

int wmain(int Count, wchar_t** Arguments)
{
    // Lines end in \n alone, as on Linux, where they are read.
    _setmode(_fileno(stdout), _O_BINARY);
    if (Count != 2) {
        std::fprintf(stderr, "usage: read-controls TITLE\n");
        return 2;
    }
    // The program under test may still be starting.
    HWND window = nullptr;
    for (int tries = 0; tries < 1200 && !window; ++tries) {
        window = FindWindowW(nullptr, Arguments[1]);
        if (!window)
            Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "no window has the title given\n");
        return 1;
    }

    if (const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED); FAILED(started))
        return Fail("CoInitializeEx", started);
    int status = 0;
    {
        TComPtr<IUIAutomation> automation;
        TComPtr<IUIAutomationElement> root;
        TComPtr<IUIAutomationCondition> all;
        TComPtr<IUIAutomationElementArray> found;
        HRESULT result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                          reinterpret_cast<void**>(automation.Out()));
        if (FAILED(result))
            status = Fail("CoCreateInstance(CUIAutomation)", result);
        else if (FAILED(result = automation->ElementFromHandle(window, root.Out())))
            status = Fail("ElementFromHandle", result);
        else if (FAILED(result = automation->CreateTrueCondition(all.Out())))
            status = Fail("CreateTrueCondition", result);
        else if (FAILED(result = root->FindAll(TreeScope_Subtree, all.Get(), found.Out())))
            status = Fail("FindAll", result);
        else {
            int length = 0;
            found->get_Length(&length);
            for (int at = 0; at < length; ++at) {
                TComPtr<IUIAutomationElement> element;
                if (SUCCEEDED(found->GetElement(at, element.Out())) && element)
                    std::printf("%s\n", Described(*element.Get()).c_str());
            }
        }
    }
    CoUninitialize();
    return status;
}
