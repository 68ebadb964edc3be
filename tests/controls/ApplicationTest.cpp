// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "BitBtn.h"
#include "Form.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "WindowLayout.h"

#include <QTest>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

// A form whose creation handler records what it saw.
class TProbeForm : public TForm {
public:
    TProbeForm()
    {
        // The button is made in the constructor, before OnCreate is even assigned, so a handler
        // that finds it null would have run before the form was fully built.
        button = Create<TBitBtn>(*this);
        OnCreate = [this](TObject* Sender) {
            createdBy = Sender;
            visibleWhileCreated = isVisible();
            buttonExistedWhileCreated = button != nullptr;
        };
    }

    TBitBtn* button = nullptr;
    TObject* createdBy = nullptr;
    // Starts as true, the opposite of what the test expects, so the check passes only if the
    // handler ran and saw a hidden form.
    bool visibleWhileCreated = true;
    bool buttonExistedWhileCreated = false;
};

TEST(Application, CreatesTheMainFormAndRunsItsCreationHandlerWhileHidden)
{
    // The test main builds the application as a TApplication. The cast gives null for any other
    // application type, and the result is dereferenced at once.
    auto& application = *qobject_cast<TApplication*>(QCoreApplication::instance());
    TProbeForm& form = application.CreateForm<TProbeForm>();
    EXPECT_EQ(form.createdBy, &form);
    EXPECT_FALSE(form.visibleWhileCreated);
    EXPECT_TRUE(form.buttonExistedWhileCreated);
}

class ApplicationFailureTest : public testing::Test {
protected:
    TForm form;
    // Declared after form because members are initialised in order and both buttons are created on
    // it.
    TBitBtn& failing = *Create<TBitBtn>(form);
    TBitBtn& working = *Create<TBitBtn>(form);
    QStringList events;

    void SetUp() override
    {
        failing.setGeometry(0, 0, 100, 25);
        working.setGeometry(0, 30, 100, 25);
        working.OnClick = [this](TObject*) { events << "working"; };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

TEST_F(ApplicationFailureTest, AFailingHandlerShowsAnErrorBoxAndTheProgramGoesOn)
{
    failing.OnClick = [this](TObject*) {
        events << "failing begins";
        throw std::runtime_error("Something broke");
    };
    // Must exist before the click: the box opens while the click is being handled, and the
    // answerer has to be there to record and close it.
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(&failing, Qt::LeftButton);
    // An assertion rather than an expectation, since front() on an empty list is undefined.
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().front().Text, u"Something broke");
    EXPECT_EQ(answerer.Seen().front().Icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.Seen().front().Title.toStdString(), MessageBoxCaption);

    // The second click shows that events still reach handlers after the failure.
    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{"failing begins", "working"}));
}

TEST_F(ApplicationFailureTest, RunningOutOfMemoryIsReportedAsSuch)
{
    failing.OnClick = [](TObject*) { throw std::bad_alloc(); };
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(&failing, Qt::LeftButton);
    EXPECT_EQ(answerer.Texts(), QStringList{QString::fromStdString(OutOfMemory)});
}

TEST_F(ApplicationFailureTest, AFailureInAPressedButtonSkipsTheRestOfTheCommand)
{
    // Replaces the handler from SetUp. The exception from the inner Click() leaves through this
    // handler too, so "outer ends" is not recorded, and the single text expected means one box for
    // both levels.
    working.OnClick = [this](TObject*) {
        events << "outer begins";
        failing.Click();
        events << "outer ends";
    };
    failing.OnClick = [](TObject*) { throw std::runtime_error("inner"); };
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(events, QStringList{"outer begins"});
    EXPECT_EQ(answerer.Texts(), QStringList{"inner"});
}

} // namespace
