// Printing through the print dialog: the pages the caller draws reach the printer the user chose,
// and a cancelled dialog draws nothing.
#include "platform/services/print_dialog.h"

#include "platform/services/services_test_hooks.h"
#include "dialog_owner.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { test_hooks::stop_answering_print_dialogs(); }

    QTemporaryDir folder;
};

// Two pages, each saying which it is.
bool draw_two_pages(QPagedPaintDevice& device, int& calls) {
    ++calls;
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    painter.drawText(QPointF(100, 100), QStringLiteral("First page Первая"));
    device.newPage();
    painter.drawText(QPointF(100, 100), QStringLiteral("Second page Вторая"));
    return painter.end();
}

QString pdf_text(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST_F(PrintDialog, ThePagesDrawnReachThePrinterTheUserChose) {
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    test_hooks::answer_print_dialogs(pdf.toStdWString());
    int calls = 0;
    EXPECT_TRUE(print_with_dialog(nullptr, L"Отчет", [&](QPagedPaintDevice& device) { return draw_two_pages(device, calls); }));
    EXPECT_EQ(calls, 1);
    const auto asked = test_hooks::print_calls();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, L"Отчет");
    const QString text = pdf_text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("First page Первая"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second page Вторая"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "two pages";
}

TEST_F(PrintDialog, ACancelOrAFailedDrawingIsNoPrint) {
    test_hooks::answer_print_dialogs(L"");
    int calls = 0;
    EXPECT_FALSE(print_with_dialog(nullptr, L"Report", [&](QPagedPaintDevice& device) { return draw_two_pages(device, calls); }));
    EXPECT_EQ(calls, 0);

    test_hooks::answer_print_dialogs(folder.filePath(QStringLiteral("failed.pdf")).toStdWString());
    EXPECT_FALSE(print_with_dialog(nullptr, L"Report", [](QPagedPaintDevice&) { return false; }));
}

TEST_F(PrintDialog, TheRealDialogClosedByTheUserPrintsNothing) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    int calls = 0;
    EXPECT_FALSE(print_with_dialog(nullptr, L"Report", [&](QPagedPaintDevice& device) { return draw_two_pages(device, calls); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(calls, 0);
}

// Like every modal window, the real dialog keeps the top-level window of its owner disabled while
// it is up (the window hears it both ways), and stays usable itself.
TEST_F(PrintDialog, TheRealDialogDisablesItsOwnersWindowWhileItIsUp) {
    const DialogOwner owner;
    ASSERT_NE(owner.pane(), nullptr);
    bool main_enabled_inside = true;
    bool dialog_enabled = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            main_enabled_inside = IsWindowEnabled(owner.main());
            dialog_enabled = dialog->isEnabled();
            dialog->reject();
        }
    });
    EXPECT_FALSE(print_with_dialog(owner.pane(), L"Report", [](QPagedPaintDevice&) { return true; }));
    EXPECT_FALSE(main_enabled_inside);
    EXPECT_TRUE(dialog_enabled);
    EXPECT_TRUE(IsWindowEnabled(owner.main()));
    EXPECT_EQ(owner.enable_changes(), (std::vector<WPARAM>{FALSE, TRUE}));
}

}  // namespace
