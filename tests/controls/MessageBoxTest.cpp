// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "WindowLayout.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Exercises the modal boxes behind ShowMessage and ShowErrorMessage. A modal box holds up its
// caller until it is closed, so each test creates a TMessageBoxAnswerer first. That object closes
// the box and records it, and the test reads the record once the call has returned. The size is
// asserted before front() is used, because front() on an empty record is undefined.
TEST(MessageBox, IsAModalBoxWithTheTitleTheTextAndOneOkButton)
{
    TMessageBoxAnswerer answerer;
    ShowMessage(QString::fromStdString(NoStartCity));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const TSeenMessageBox& box = answerer.Seen().front();
    EXPECT_EQ(box.Title.toStdString(), MessageBoxCaption);
    EXPECT_EQ(box.Text.toStdString(), NoStartCity);
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons, QStringList{"OK"});
    EXPECT_EQ(box.DefaultButton, u"OK");
    EXPECT_EQ(box.EscapeButton, u"OK");
    EXPECT_EQ(box.Modality, Qt::ApplicationModal);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // manhattanLength() adds the horizontal and vertical distances: 2 pixels right and 2 down
    // still passes, 3 and 2 does not.
    EXPECT_LE((box.Geometry.center() - screen.center()).manhattanLength(), 4);
    EXPECT_TRUE(box.ClosedByAction);
}

struct TWayToClose {
    const char* Name;
    TCloseAction Close;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TWayToClose.
void PrintTo(const TWayToClose& Way, std::ostream* Out)
{
    *Out << Way.Name;
}

class MessageBoxCloseTest : public testing::TestWithParam<TWayToClose> {};

TEST_P(MessageBoxCloseTest, EveryWayOfClosingEndsTheBox)
{
    TMessageBoxAnswerer answerer(GetParam().Close);
    ShowMessage(QStringLiteral("text"));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen().front().ClosedByAction);
}

// The names become the ends of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, MessageBoxCloseTest,
    testing::Values(TWayToClose{"Enter", PressKey(Qt::Key_Return)},
                    TWayToClose{"Escape", PressKey(Qt::Key_Escape)},
                    TWayToClose{"ClickOk", ClickButton()},
                    TWayToClose{"CloseBox", CloseWindow()}),
    [](const testing::TestParamInfo<TWayToClose>& Info) { return std::string(Info.param.Name); });

TEST(MessageBox, EachMessageGetsABoxOfItsOwn)
{
    TMessageBoxAnswerer answerer;
    ShowMessage(QStringLiteral("first"));
    ShowMessage(QStringLiteral("second"));
    // Comparing the whole list checks the order of the boxes as well as their number.
    EXPECT_EQ(answerer.Texts(), (QStringList{"first", "second"}));
}

TEST(MessageBox, ErrorBoxHasTheErrorIcon)
{
    TMessageBoxAnswerer answerer;
    ShowErrorMessage(QStringLiteral("failed"));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().Icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.Seen().front().Title.toStdString(), MessageBoxCaption);
    EXPECT_EQ(answerer.Seen().front().Buttons, QStringList{"OK"});
}

} // namespace
