// The Open and Save As dialogs as the File menu runs them: the filter of the calculation files,
// the titles, the default extension, the flags and the caller's path buffer.
#include "platform/services/file_dialogs.h"

#include "platform/services/qt_translations.h"
#include "platform/services/services_test_hooks.h"
#include "platform/platform.h"
#include "dialog_owner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_hooks::FileFilter;

// The filter of the calculation files, as the message table holds it.
const wchar_t kCalculationFilter[] = L"Calculation (*.kbx)\0*.kbx\0";

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override {
        test_hooks::stop_answering_file_dialogs();
        platform::services::use_qt_translations(0);
    }

    // The request Save As makes: a 260-character buffer starting empty, the calculation filter.
    OPENFILENAMEW save_as_request(DWORD flags = OFN_HIDEREADONLY) {
        OPENFILENAMEW request{};
        request.lStructSize = 76;
        request.lpstrFilter = kCalculationFilter;
        request.lpstrFile = buffer;
        request.nMaxFile = 260;
        request.lpstrTitle = L"Save calculation";
        request.Flags = flags;
        request.lpstrDefExt = L"kbx";
        buffer[0] = L'\0';
        return request;
    }

    std::wstring in_folder(const QString& name) const { return folder.filePath(name).toStdWString(); }

    QTemporaryDir folder;
    wchar_t buffer[260];
};

TEST_F(FileDialogs, TheAnswerLandsInTheCallersBufferWithTheDefaultExtension) {
    struct Case {
        const char* name;
        QString typed;
        BOOL accepted;
        QString path;
    };
    const std::vector<Case> cases = {
        {"a name typed without extension gets .kbx", QStringLiteral("debt"), TRUE, QStringLiteral("debt.kbx")},
        {"a name with its own extension keeps it", QStringLiteral("debt.txt"), TRUE, QStringLiteral("debt.txt")},
        {"a Cyrillic name", QStringLiteral("долг"), TRUE, QStringLiteral("долг.kbx")},
        {"Cancel", QString(), FALSE, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_hooks::answer_file_dialogs(c.typed.isEmpty() ? std::wstring() : in_folder(c.typed));
        OPENFILENAMEW request = save_as_request();
        ASSERT_EQ(GetSaveFileNameW(&request), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
            EXPECT_EQ(buffer[0], L'\0');
            continue;
        }
        const std::wstring expected = in_folder(c.path);
        EXPECT_EQ(std::wstring(buffer), expected);
        EXPECT_EQ(std::wstring(buffer + request.nFileOffset), c.path.toStdWString());
        EXPECT_EQ(std::wstring(buffer + request.nFileExtension), QFileInfo(c.path).suffix().toStdWString());
    }
}

TEST_F(FileDialogs, TheDialogIsAskedWithTheProgramsFilterTitleAndFlags) {
    const wchar_t russian[] = L"Расчет (*.kbx)\0*.kbx\0Все файлы\0*.*\0Тексты\0*.txt;*.htm\0";
    test_hooks::answer_file_dialogs(in_folder(QStringLiteral("a.kbx")));
    OPENFILENAMEW request = save_as_request(OFN_EXPLORER);
    request.lpstrFilter = russian;
    request.lpstrTitle = L"Открыть расчет";
    request.lpstrDefExt = nullptr;
    request.lpstrInitialDir = L"/home/user\\calcs";
    std::wcscpy(buffer, L"old\\debt.kbx");
    ASSERT_TRUE(GetOpenFileNameW(&request));

    const auto calls = test_hooks::file_dialog_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].save);
    EXPECT_EQ(calls[0].title, L"Открыть расчет");
    EXPECT_EQ(calls[0].flags, OFN_EXPLORER);
    EXPECT_TRUE(calls[0].default_extension.empty());
    EXPECT_EQ(calls[0].initial_name, L"old/debt.kbx");
    EXPECT_EQ(calls[0].initial_folder, L"/home/user/calcs");
    const std::vector<FileFilter> expected = {
        {L"Расчет (*.kbx)", L"*.kbx"}, {L"Все файлы", L"*.*"}, {L"Тексты", L"*.txt;*.htm"}};
    EXPECT_EQ(calls[0].filters, expected);
}

TEST_F(FileDialogs, APathLongerThanTheBufferIsRefusedWithTheSizeItNeeds) {
    const std::wstring path = in_folder(QStringLiteral("a-long-calculation-name.kbx"));
    test_hooks::answer_file_dialogs(path);
    OPENFILENAMEW request = save_as_request();
    request.nMaxFile = static_cast<DWORD>(path.size());  // one short: no room for the terminator
    buffer[1] = L'#';
    EXPECT_FALSE(GetSaveFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(static_cast<std::size_t>(buffer[0]), path.size() + 1);
    EXPECT_EQ(buffer[1], L'#') << "nothing else is written";
}

TEST_F(FileDialogs, TheFlagsRulesAreKept) {
    QFile existing(folder.filePath(QStringLiteral("saved.kbx")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case {
        const char* name;
        DWORD flags;
        QString answer;
        BOOL accepted;
    };
    const std::vector<Case> cases = {
        {"an existing file when it must exist", OFN_FILEMUSTEXIST, QStringLiteral("saved.kbx"), TRUE},
        {"a missing file when it must exist", OFN_FILEMUSTEXIST, QStringLiteral("missing.kbx"), FALSE},
        {"a new file in an existing folder", OFN_PATHMUSTEXIST, QStringLiteral("new.kbx"), TRUE},
        {"a file in a missing folder when the folder must exist", OFN_PATHMUSTEXIST, QStringLiteral("no/new.kbx"), FALSE},
        {"a file in a missing folder without the rule", 0, QStringLiteral("no/new.kbx"), TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_hooks::answer_file_dialogs(in_folder(c.answer));
        OPENFILENAMEW request = save_as_request(c.flags);
        EXPECT_EQ(GetOpenFileNameW(&request), c.accepted);
        EXPECT_EQ(CommDlgExtendedError(), c.accepted ? 0u : FNERR_INVALIDFILENAME);
    }
}

// Runs `step` on the modal widget on top each time the event loop is idle, until it returns true.
void drive_modal_widgets(std::function<bool(QWidget*)> step) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && step(modal)) timer->deleteLater();
    });
    timer->start();
}

QStringList button_texts(QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

TEST_F(FileDialogs, TheRealDialogShowsTheRequestInTheRunningLanguage) {
    ASSERT_TRUE(platform::services::use_qt_translations(1));
    QString title;
    QStringList filters;
    QStringList buttons;
    const QString typed = folder.filePath(QStringLiteral("debt"));
    drive_modal_widgets([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) return false;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        buttons = button_texts(dialog);
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();  // as the accept button does
        return true;
    });
    OPENFILENAMEW request = save_as_request();
    request.lpstrTitle = L"Сохранить расчет";
    ASSERT_TRUE(GetSaveFileNameW(&request));
    EXPECT_EQ(title, QStringLiteral("Сохранить расчет"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Calculation (*.kbx)")});
    EXPECT_TRUE(buttons.contains(QStringLiteral("Сохранить"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QString::fromWCharArray(buffer), typed + QStringLiteral(".kbx"));
}

TEST_F(FileDialogs, TheRealDialogAsksAgainWhenTheFolderIsMissing) {
    ASSERT_TRUE(platform::services::use_qt_translations(1));
    int shown = 0;
    QString warning;
    drive_modal_widgets([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warning = box->text();
            box->accept();
            return false;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || !dialog->isVisible()) return false;
        if (++shown == 1) {
            dialog->selectFile(folder.filePath(QStringLiteral("missing/debt.kbx")));
            static_cast<QDialog*>(dialog)->accept();  // as the accept button does
            return false;
        }
        dialog->reject();
        return true;
    });
    OPENFILENAMEW request = save_as_request(OFN_PATHMUSTEXIST);
    EXPECT_FALSE(GetSaveFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(warning.contains(QStringLiteral("missing"))) << warning.toStdString();
    EXPECT_NE(warning.indexOf(QRegularExpression(QStringLiteral("[а-яА-Я]"))), -1) << "in Russian: " << warning.toStdString();
}

// Asked for no folder, the dialog opens in the user's documents (never the folder the program was
// started from), fits the monitor, and writes its dates as the running language does.
TEST_F(FileDialogs, TheRealDialogOpensInTheDocumentsFolderWithinTheMonitorInTheRunningLanguage) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = QDir(documents).exists() ? documents : QDir::homePath();
    ASSERT_NE(QDir::currentPath(), expected);
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        platform_set_language(language);
        QString opened_in;
        QRect place, monitor;
        QLocale::Language spoken = QLocale::AnyLanguage;
        drive_modal_widgets([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr || !dialog->isVisible()) return false;
            opened_in = dialog->directory().absolutePath();
            place = dialog->frameGeometry();
            monitor = dialog->screen()->availableGeometry();
            spoken = dialog->locale().language();
            dialog->reject();
            return true;
        });
        OPENFILENAMEW request = save_as_request();
        EXPECT_FALSE(GetSaveFileNameW(&request));
        EXPECT_EQ(opened_in.toStdString(), QDir(expected).absolutePath().toStdString());
        EXPECT_TRUE(monitor.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_EQ(spoken, language == 1 ? QLocale::Russian : QLocale::English);
    }
    platform_set_language(0);
}

// Like every modal window, the real dialog keeps the top-level window of its owner disabled
// while it is up (the window hears it both ways), and stays usable itself.
TEST_F(FileDialogs, TheRealDialogDisablesItsOwnersWindowWhileItIsUp) {
    const DialogOwner owner;
    ASSERT_NE(owner.pane(), nullptr);
    bool main_enabled_inside = true;
    bool dialog_enabled = false;
    drive_modal_widgets([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) return false;
        main_enabled_inside = IsWindowEnabled(owner.main());
        dialog_enabled = dialog->isEnabled();
        dialog->reject();
        return true;
    });
    OPENFILENAMEW request = save_as_request();
    request.hwndOwner = owner.pane();
    EXPECT_FALSE(GetSaveFileNameW(&request));
    EXPECT_FALSE(main_enabled_inside);
    EXPECT_TRUE(dialog_enabled);
    EXPECT_TRUE(IsWindowEnabled(owner.main()));
    EXPECT_EQ(owner.enable_changes(), (std::vector<WPARAM>{FALSE, TRUE}));
}

}  // namespace
