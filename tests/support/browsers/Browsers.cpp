// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Browsers.h"

#include "ChildProcess.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

// The page is shown in a viewport of a common laptop's size, which the
// window fits at every device pixel ratio tested.
constexpr int ViewportWidth = 1280;
constexpr int ViewportHeight = 800;
// Every wait of the driver is bounded well below this.
constexpr std::chrono::minutes VisitTimeout(10);

QJsonArray ArrayOf(const std::vector<std::string>& Texts)
{
    QJsonArray array;
    for (const std::string& text : Texts)
        array.append(QString::fromStdString(text));
    return array;
}

// A missing field, or one that is not a string, gives an empty string, so the readers below need
// no check for optional fields.
std::string Utf8(const QJsonValue& Value)
{
    return Value.toString().toStdString();
}

// Each number is rounded by itself to the nearest whole pixel, so 10.4 becomes 10 and 10.6 becomes
// 11. A missing box gives an empty rectangle at 0, 0.
QRect RectOf(const QJsonValue& Value)
{
    const QJsonObject box = Value.toObject();
    return {qRound(box["x"].toDouble()), qRound(box["y"].toDouble()), qRound(box["width"].toDouble()),
            qRound(box["height"].toDouble())};
}

// Reads both an entry of a step's list of windows and a step that itself describes one window.
TPageWindow WindowOf(const QJsonObject& Window)
{
    TPageWindow window{.Title = Utf8(Window["title"]),
                       .Client = RectOf(Window["client"]),
                       .TitleBarBoxes = Window["boxes"].toInt()};
    for (const QJsonValue& told : Window["told"].toArray()) {
        const QJsonObject object = told.toObject();
        window.Told.push_back({Utf8(object["role"]), Utf8(object["name"]), RectOf(object["place"])});
    }
    return window;
}

// A step's answer holds just the fields that its action gives; the others come out as empty lists,
// empty text or a ratio of 0.
TStepResult StepResultOf(const QJsonObject& Step)
{
    TStepResult result;
    for (const QJsonValue& window : Step["windows"].toArray())
        result.Windows.push_back(WindowOf(window.toObject()));
    // A step may carry a window's fields directly instead of in a list, and a title is the sign of
    // it. The window is then added like those of a list, so callers find it in Windows either way.
    if (Step.contains("title"))
        result.Windows.push_back(WindowOf(Step));
    result.Text = Utf8(Step["text"]);
    for (const QJsonValue& entry : Step["names"].toArray())
        result.AccessibleNames.emplace_back(Utf8(entry.toObject()["role"]), Utf8(entry.toObject()["name"]));
    result.DevicePixelRatio = Step["ratio"].toDouble();
    return result;
}

// Results keep the order of the answer, because the places noted while a session was written are
// used as indexes into Steps.
TVisit VisitOf(const QJsonObject& Answer)
{
    TVisit visit;
    for (const QJsonValue& step : Answer["steps"].toArray())
        visit.Steps.push_back(StepResultOf(step.toObject()));
    for (const QJsonValue& request : Answer["requests"].toArray())
        visit.Requests.push_back({Utf8(request.toObject()["url"]), request.toObject()["status"].toInt()});
    for (const QJsonValue& line : Answer["console"].toArray())
        visit.Console.push_back(Utf8(line));
    visit.Site = Utf8(Answer["site"]);
    // The presence of the field decides, not its text: ExpectPlayed takes a failure with an empty
    // reason as a failure too.
    if (Answer.contains("failure"))
        visit.Failure = Utf8(Answer["failure"]);
    return visit;
}

} // namespace

std::string NameOf(TBrowser Browser)
{
    // Whatever is not Chromium counts as Firefox, here and in Play, so a third browser needs a
    // change in both places.
    return Browser == TBrowser::Chromium ? "Chromium" : "Firefox";
}

TPageVisit::TPageVisit(TBrowser Browser, double DevicePixelRatio) : browser_(Browser), ratio_(DevicePixelRatio) {}

// Each public method that adds to the visit ends here and adds exactly one step, which keeps
// StepCount usable as the place of the next one. Nothing reaches a browser until Play. The field
// "do" names the action for the driver.
TPageVisit& TPageVisit::Step(QJsonObject Step)
{
    steps_.push_back(std::move(Step));
    return *this;
}

TPageVisit& TPageVisit::Open()
{
    return Step({{"do", "open"}});
}

TPageVisit& TPageVisit::Reload()
{
    return Step({{"do", "reload"}});
}

TPageVisit& TPageVisit::Restart()
{
    return Step({{"do", "restart"}});
}

TPageVisit& TPageVisit::Keys(const std::vector<std::string>& Keys)
{
    return Step({{"do", "keys"}, {"keys", ArrayOf(Keys)}});
}

TPageVisit& TPageVisit::Type(const std::string& Text)
{
    return Step({{"do", "type"}, {"text", QString::fromStdString(Text)}});
}

TPageVisit& TPageVisit::Click(QPoint Point)
{
    return Step({{"do", "click"}, {"x", Point.x()}, {"y", Point.y()}});
}

TPageVisit& TPageVisit::CloseBox(int Window)
{
    return Step({{"do", "closeBox"}, {"window", Window}});
}

TPageVisit& TPageVisit::AwaitWindows(int Count)
{
    return Step({{"do", "windows"}, {"count", Count}});
}

TPageVisit& TPageVisit::Copy(const std::vector<std::string>& Keys)
{
    return Step({{"do", "copy"}, {"keys", ArrayOf(Keys)}});
}

TPageVisit& TPageVisit::ScreenReaderMode()
{
    return Step({{"do", "screenReader"}});
}

TPageVisit& TPageVisit::ReadAccessibilityTree(const std::vector<std::string>& Names)
{
    return Step({{"do", "accessibleNames"}, {"names", ArrayOf(Names)}});
}

TPageVisit& TPageVisit::AwaitEnd()
{
    return Step({{"do", "ended"}});
}

TPageVisit& TPageVisit::Screenshot(const std::string& Path)
{
    return Step({{"do", "screenshot"}, {"path", QString::fromStdString(Path)}});
}

// Writes the visit to a request file, runs the driver on it and reads its answer. The visit itself
// does not change, so it can be played again. A step that fails is told in the result's Failure;
// std::runtime_error means that the request could not be written or that the driver gave no usable
// answer.
TVisit TPageVisit::Play(const std::filesystem::path& Evidence) const
{
    QJsonArray steps;
    for (const QJsonObject& step : steps_)
        steps.append(step);
    // The driver has its own word for Chromium, "chrome", which differs from what NameOf gives.
    const QJsonObject request{
        {"browser", browser_ == TBrowser::Chromium ? "chrome" : "firefox"},
        {"executable", browser_ == TBrowser::Chromium ? SHORTEST_PATH_CHROMIUM : SHORTEST_PATH_FIREFOX},
        {"folder", SHORTEST_PATH_WEB_SITE},
        {"width", ViewportWidth},
        {"height", ViewportHeight},
        {"ratio", ratio_},
        {"evidence", QString::fromStdString(Evidence.string())},
        {"steps", steps},
    };
    // Must outlive the driver's run, as its destructor removes the request file.
    const TTemporaryFolder folder;
    const std::filesystem::path requestFile = folder.Path() / "request.json";
    QFile file(QString::fromStdString(requestFile.string()));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(request).toJson()) < 0)
        throw std::runtime_error("cannot write " + requestFile.string());
    // Closing writes out what QFile still buffers. Without it the driver, a separate process,
    // could find the file incomplete.
    file.close();

    const TCommandResult run =
        RunCommand({SHORTEST_PATH_NODE, SHORTEST_PATH_BROWSER_DRIVER, requestFile.string()}, VisitTimeout);
    // The answer is the last line; what the browser said on the way comes
    // before it.
    const std::string& output = run.Output;
    // The search starts before the last character, so that a line break ending the output is not
    // taken for the one before the answer. The 7 characters of "log\n{}\n" are searched back from
    // index 5; the break at 3 is found, and "{}\n" is left to parse. With no earlier break the
    // whole output is the answer.
    const std::size_t lastLine = output.rfind('\n', output.size() >= 2 ? output.size() - 2 : 0);
    const std::string answer = lastLine == std::string::npos ? output : output.substr(lastLine + 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(answer), &error);
    // A non-zero exit status is refused even when the last line parses. The message carries the
    // whole output, since the reason may stand in earlier lines.
    if (run.ExitStatus != 0 || error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the browser driver failed (exit status " + std::to_string(run.ExitStatus)
                                 + "):\n" + output);
    return VisitOf(document.object());
}

std::filesystem::path BrowserEvidence()
{
    // GoogleTest gives a null pointer when no test is running, so this must be called from within
    // a test.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests hold slashes, which would make nested folders:
    // "All/Page.Opens/0" becomes "All_Page.Opens_0".
    for (char& character : name)
        if (character == '/')
            character = '_';
    // Only the path is put together; no folder is made here.
    return std::filesystem::path(SHORTEST_PATH_EVIDENCE_FOLDER) / name;
}
