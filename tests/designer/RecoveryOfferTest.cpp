// The question a designer asks at its start about the unsaved work a crashed
// one left, answered with the mouse and the keyboard.

#include "designer/MainWindow.h"
#include "designer/Recovery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, which skips the exit handlers and stream buffers it
    // inherited from the test, and waitpid reaps it. After that the id names no process, not even
    // a zombie.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The order of the members matters: Folder comes first because Session is given its path, and
// Window comes last because it works on Session. They are destroyed the other way round, so the
// folder outlives both.
struct RecoveryOffer : ::testing::Test {
    RecoveryOffer()
    {
        QFile copy(QDir(Folder.path()).filePath(QStringLiteral("designer-%1.recovery").arg(EndedProcess())));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        // The first line of a copy names the form's file and the rest is the form's text. Left1 is
        // the name by which the tests tell the recovered form from any other.
        copy.write(QFile::encodeName(Form) + "\nobject Left1: TIWAppForm\n  Caption = 'Left behind'\nend\n");
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    // Answers the question the window asks, with `answer`, once it is up.
    void Answer(const std::function<void(QMessageBox&)>& answer)
    {
        // The timer has to be set before OfferRecovery is called, since that call does not return
        // while the question is open. The lambda then runs inside the box's own event loop.
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->activateWindow();
            // Key sends to whatever widget has the focus, so a key sent before the box has it
            // would land in another window.
            EXPECT_TRUE(QTest::qWaitFor([box] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == box;
            }));
            EXPECT_TRUE(box->text().contains(QStringLiteral("/forms/week.dfm"))) << box->text().toStdString();
            answer(*box);
            // An answer that did not reach the box fails the test instead of waiting for ever.
            if (box->isVisible()) {
                const QWidget* focus = QApplication::focusWidget();
                ADD_FAILURE() << "the question is still open; the focus is in "
                              << (focus ? focus->window()->metaObject()->className() : "no window");
                box->done(QMessageBox::Cancel);
            }
        });
        // The copy is looked up afresh on each call, so a test can ask a second time if the first
        // answer kept it.
        const std::optional<TRecovery::TLeftBehind> left = Session.Recovery().LeftBehind();
        ASSERT_TRUE(left.has_value());
        Window.OfferRecovery(*left);
    }
    static void Key(int key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }
    static void Click(QMessageBox& box, const char* text)
    {
        // The text is compared without its mnemonic mark, so "&Restore" matches "Restore". The
        // loop ends with the click, because the click may close the box.
        for (QAbstractButton* b : box.buttons())
            if (b->text().remove('&') == QLatin1String(text)) return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << "no button " << text;
    }
    QStringList Copies() const { return QDir(Folder.path()).entryList(QDir::Files); }

    QTemporaryDir Folder;
    const QString Form = QStringLiteral("/forms/week.dfm");
    TDesignerSession Session{QString(), Folder.path()};
    TMainWindow Window{Session};
};

TEST_F(RecoveryOffer, RestoreBringsTheWorkBackAsChanged)
{
    Answer([](QMessageBox& box) { Click(box, "Restore"); });
    EXPECT_EQ(Session.Document().Root()->Name(), "Left1");
    EXPECT_EQ(Session.Document().FileName(), Form);
    EXPECT_TRUE(Session.Document().IsModified());
    // The copy is this designer's own now.
    EXPECT_EQ(Copies(), QStringList{QFileInfo(Session.Recovery().CopyFile()).fileName()});
}

TEST_F(RecoveryOffer, EnterRestoresAndASaveRemovesTheCopy)
{
    Answer([](QMessageBox&) { Key(Qt::Key_Return); });
    EXPECT_EQ(Session.Document().Root()->Name(), "Left1");
    Session.New();
    Session.Document().Save(QDir(Folder.path()).filePath("saved.dfm"));
    // The form was saved into the watched folder, so it has to go before Copies can show that no
    // recovery copy is left.
    QFile::remove(QDir(Folder.path()).filePath("saved.dfm"));
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryOffer, EscapeKeepsTheCopyAndDiscardRemovesIt)
{
    Answer([](QMessageBox&) { Key(Qt::Key_Escape); });
    EXPECT_NE(Session.Document().Root()->Name(), "Left1");
    EXPECT_EQ(Copies().size(), 1);
    // This second question can only come up because Escape left the copy in place.
    Answer([](QMessageBox& box) { Click(box, "Discard"); });
    EXPECT_NE(Session.Document().Root()->Name(), "Left1");
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_FALSE(Session.Recovery().LeftBehind().has_value());
}

} // namespace
