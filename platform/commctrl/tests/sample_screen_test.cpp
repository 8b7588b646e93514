// A screen laid out like the summary pane (the list of records, the end-date picker) and the
// record editor's sheet, in both languages, as the user sees them on the device screen. The
// pictures go to TALLIMO_SHOTS_DIR when it is set (for a look by eye), else to a temporary folder.
#include "commctrl_test_ids.h"
#include "sheet_support.h"

#include "platform/platform.h"
#include "platform/services/date_format.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"

#include <QAccessible>

#include <QCalendarWidget>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace commctrl_test {
namespace {

struct Language {
    int id;
    const char* tag;
    const wchar_t* headings[4];
    const char* cancel;
};

const Language kLanguages[] = {
    {0, "en", {L"Date", L"Amount", L"Interest", L"Debt"}, "Cancel"},
    {1, "ru", {L"Дата", L"Сумма", L"Процент", L"Долг"}, "Отмена"},
};

class SampleScreenTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        const QByteArray wanted = qgetenv("TALLIMO_SHOTS_DIR");
        folder_ = wanted.isEmpty() ? temporary_.path() : QString::fromLocal8Bit(wanted);
        QDir().mkpath(folder_);
    }
    void TearDown() override {
        platform_set_language(0);
        SheetTest::TearDown();
    }
    std::string shot(const char* name, const Language& language) const {
        return QDir(folder_).filePath(QStringLiteral("commctrl_%1_%2.png").arg(name, language.tag)).toStdString();
    }

    // The pane: a child dialog filling the parent, its list filled like the summary's.
    HWND make_pane(const Language& language) {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        MoveWindow(parent_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        SetWindowTextW(parent_, language.id ? L"Сводный расчет" : L"Summary calculation");
        HRSRC found = FindResourceW(platform_instance(), MAKEINTRESOURCEW(CC_IDD_SAMPLE_PANE + (language.id ? CC_RUSSIAN_OFFSET : 0)),
                                    RT_DIALOG);
        const auto* tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(platform_instance(), found)));
        HWND pane = CreateDialogIndirectParamW(platform_instance(), tmpl, parent_,
                                               [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; }, 0);
        EXPECT_NE(pane, nullptr);
        MoveWindow(pane, 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
        ShowWindow(pane, SW_SHOW);
        HWND list = GetDlgItem(pane, CC_IDC_LIST);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        const int widths[4] = {54, 60, 60, 60};
        for (int c = 0; c < 4; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            column.fmt = c == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
            column.cx = widths[c];
            column.pszText = const_cast<LPWSTR>(language.headings[c]);
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
        const SYSTEMTIME dates[3] = {date(2024, 2, 1), date(2024, 3, 15), date(2024, 4, 30)};
        const wchar_t* cells[3][3] = {{L"1000.00", L"0.00", L"1000.00"},
                                      {L"-250.00", L"12.50", L"762.50"},
                                      {L"500.00", L"7.40", L"1269.90"}};
        for (int r = 0; r < 3; ++r) {
            wchar_t shown[100] = {};
            GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &dates[r], nullptr, shown, 100);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = shown;
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int c = 1; c < 4; ++c) {
                item.iSubItem = c;
                item.pszText = const_cast<LPWSTR>(cells[r][c - 1]);
                SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
            }
        }
        const SYSTEMTIME end = date(2024, 6, 30);
        SendDlgItemMessageW(pane, CC_IDC_END_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
        SetDlgItemTextW(pane, CC_IDC_TOTAL, L"1277.30");
        return pane;
    }

    QTemporaryDir temporary_;
    QString folder_;
};

// The colour of a point of a window as drawn.
QColor colour_at(HWND hwnd, QPoint at) {
    const QImage picture = widget(hwnd)->grab().toImage();
    return picture.pixelColor(at * picture.devicePixelRatio());
}

TEST_F(SampleScreenTest, TheSummaryLayoutAndTheRecordSheetInBothLanguages) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.tag);
        platform_set_language(language.id);
        HWND pane = make_pane(language);
        HWND list = GetDlgItem(pane, CC_IDC_LIST);
        HWND end = GetDlgItem(pane, CC_IDC_END_DATE);
        const int line = widget(list)->fontMetrics().height();
        const int second_row = line + 6 + (line + 4) + (line + 4) / 2;
        tap(list, QPoint(20, second_row));
        // The whole selected row is lit, the next one not: look beside the texts, at the first
        // and the last column.
        const int second_top = line + 6 + (line + 4) + 1, third_top = second_top + line + 4;
        const QColor lit = colour_at(list, QPoint(2, second_top));
        EXPECT_EQ(colour_at(list, QPoint(230, second_top)), lit);
        EXPECT_NE(colour_at(list, QPoint(230, third_top)), lit);
        EXPECT_NE(colour_at(list, QPoint(2, third_top)), lit);
        EXPECT_TRUE(window_test_hooks::save_screen_png(shot("summary", language)));

        tap(end, QPoint(widget(end)->width() - 6, widget(end)->height() / 2));
        auto* calendar = widget(end)->window()->findChild<QCalendarWidget*>(QStringLiteral("date_picker_calendar"));
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_TRUE(window_test_hooks::save_screen_png(shot("calendar", language)));
        key(end, Qt::Key_Escape);

        SheetRun run = run_sheet(0, L"12", {save_screen(shot("sheet_debt", language)), tap_tab(1),
                                            save_screen(shot("sheet_document", language)), soft_key(language.cancel)},
                                 language.id);
        EXPECT_EQ(run.result, 0);
        for (const char* name : {"summary", "calendar", "sheet_debt", "sheet_document"})
            EXPECT_FALSE(QImage(QString::fromStdString(shot(name, language))).isNull()) << name;
        DestroyWindow(pane);
    }
}

// What a screen reader hears of a control: its role, its name and its value.
struct Heard {
    QAccessible::Role role;
    QString name;
    QString value;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* out) {
    *out << "{" << h.role << ", \"" << h.name.toStdString() << "\", \"" << h.value.toStdString() << "\"}";
}

Heard heard(HWND control) {
    QAccessibleInterface* control_interface = QAccessible::queryAccessibleInterface(platform::window::widget_of(control));
    if (!control_interface) return {QAccessible::NoRole, "(none)", ""};
    return {control_interface->role(), control_interface->text(QAccessible::Name), control_interface->text(QAccessible::Value)};
}

// Each field is named after the label before it in the template, in the dialog's language; the
// buttons name themselves and the values are what the fields show.
TEST_F(SampleScreenTest, AScreenReaderHearsEachFieldByItsLabel) {
    const wchar_t* end_day[] = {L"Calc end day", L"Дата окончания расчета"};
    const wchar_t* total[] = {L"Credit sum with percents", L"Сумма долга с процентами"};
    const wchar_t* add[] = {L"Add", L"Добавить"};
    for (const Language& language : kLanguages) {
        platform_set_language(language.id);
        HWND pane = make_pane(language);
        const auto q = [](const wchar_t* text) { return QString::fromWCharArray(text); };
        EXPECT_EQ(heard(GetDlgItem(pane, CC_IDC_TOTAL)),
                  (Heard{QAccessible::EditableText, q(total[language.id]), "1277.30"})) << language.tag;
        const Heard end_date = heard(GetDlgItem(pane, CC_IDC_END_DATE));
        EXPECT_EQ(end_date.name, q(end_day[language.id])) << language.tag;
        EXPECT_EQ(end_date.role, QAccessible::ComboBox) << language.tag;
        EXPECT_TRUE(end_date.value.contains("2024")) << "the date the pane set, 30.6.2024: " << end_date.value.toStdString();
        EXPECT_EQ(heard(GetDlgItem(pane, CC_IDC_ADD)), (Heard{QAccessible::Button, q(add[language.id]), ""}))
            << language.tag;
        // The list has no label before it: it is not given the one after it.
        EXPECT_NE(heard(GetDlgItem(pane, CC_IDC_LIST)).name, q(end_day[language.id])) << language.tag;
        // Its rows are read with the column headings, the selected one said to be so.
        HWND list = GetDlgItem(pane, CC_IDC_LIST);
        LVITEMW select{};
        select.stateMask = LVIS_SELECTED;
        select.state = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(platform::window::widget_of(list));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->role(), QAccessible::List);
        ASSERT_EQ(rows->childCount(), 3);
        const QString h[4] = {q(language.headings[0]), q(language.headings[1]), q(language.headings[2]),
                              q(language.headings[3])};
        const QString second = rows->child(1)->text(QAccessible::Name);
        EXPECT_TRUE(second.startsWith(h[0] + ": ")) << second.toStdString();
        EXPECT_TRUE(second.endsWith(h[1] + ": -250.00, " + h[2] + ": 12.50, " + h[3] + ": 762.50")) << second.toStdString();
        EXPECT_EQ(rows->child(1)->role(), QAccessible::ListItem);
        EXPECT_TRUE(rows->child(1)->state().selected);
        EXPECT_FALSE(rows->child(0)->state().selected);
        EXPECT_EQ(rows->indexOfChild(rows->child(2)), 2);
        DestroyWindow(pane);
    }
}

// The desktop draws the device screen larger than Qt's own pixels; a screen reader is told where
// each thing is drawn there (the screen's window as large as its picture, each control and row at
// its place in it), and a point it asks about finds what is drawn at that point.
TEST_F(SampleScreenTest, AScreenReaderFindsEachThingWhereItIsDrawn) {
    HWND pane = make_pane(kLanguages[0]);
    QWidget* top = widget(pane)->window();
    const QImage picture = top->grab().toImage();
    const double scale = picture.devicePixelRatio();
    ASSERT_GT(scale, 1) << "the tests draw the screen larger than Qt's pixels";
    const QRect screen = QAccessible::queryAccessibleInterface(top)->rect();
    EXPECT_EQ(screen.size(), picture.size());
    const auto drawn_place = [&](QWidget* w, QRect within) {
        return QRect(w->mapTo(top, within.topLeft()) * scale, within.size() * scale).translated(screen.topLeft());
    };
    QAccessibleInterface* pane_heard = QAccessible::queryAccessibleInterface(widget(pane));
    for (int id : {CC_IDC_TOTAL, CC_IDC_ADD, CC_IDC_END_DATE, CC_IDC_LIST}) {
        QWidget* control = widget(GetDlgItem(pane, id));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
        EXPECT_EQ(heard->rect(), drawn_place(control, control->rect())) << id;
        const QPoint middle = heard->rect().center();
        EXPECT_EQ(pane_heard->childAt(middle.x(), middle.y()), heard) << id;
    }
    // A field's letters stand inside the field.
    QAccessibleInterface* total = QAccessible::queryAccessibleInterface(widget(GetDlgItem(pane, CC_IDC_TOTAL)));
    ASSERT_TRUE(total->textInterface());
    EXPECT_TRUE(total->rect().contains(total->textInterface()->characterRect(0))) << "the first letter of 1277.30";
    // A row at its place in the list, under the headings.
    auto* list = static_cast<QWidget*>(widget(GetDlgItem(pane, CC_IDC_LIST)));
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list);
    const QRect first = rows->child(0)->rect(), second = rows->child(1)->rect();
    EXPECT_TRUE(rows->rect().contains(second)) << "row 2 in the list";
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_GT(first.top(), rows->rect().top()) << "the headings above the first row";
    EXPECT_EQ(rows->childAt(second.center().x(), second.center().y()), rows->child(1));
    DestroyWindow(pane);
}

// Rows scrolled out of sight are not said to be shown, nor have a place; those in sight are and have.
TEST_F(SampleScreenTest, RowsScrolledOutOfSightAreNotShown) {
    HWND pane = make_pane(kLanguages[0]);
    HWND list = GetDlgItem(pane, CC_IDC_LIST);
    for (int r = 3; r < 60; ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<LPWSTR>(L"1.1.2024");
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(widget(list));
    const auto seen = [&](int row) {
        QAccessibleInterface* heard = rows->child(row);
        EXPECT_EQ(heard->state().invisible, heard->rect().isEmpty()) << "row " << row << ": a place when shown only";
        return !heard->state().invisible && !heard->state().offscreen;
    };
    EXPECT_TRUE(seen(0));
    EXPECT_FALSE(seen(59));
    SendMessageW(list, LVM_ENSUREVISIBLE, 59, FALSE);
    EXPECT_FALSE(seen(0));
    EXPECT_TRUE(seen(59));
    DestroyWindow(pane);
}

// A window the program draws itself is known by its window text, as it changes.
TEST_F(SampleScreenTest, AScreenReaderHearsACustomWindowByItsText) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"QorKeyPad";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    HWND pad = CreateWindowExW(0, L"QorKeyPad", L"KeyPad", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60, parent_, nullptr,
                               nullptr, nullptr);
    EXPECT_EQ(heard(pad).name, "KeyPad");
    SetWindowTextW(pad, L"Клавиатура");
    EXPECT_EQ(heard(pad).name, QString::fromWCharArray(L"Клавиатура"));
    DestroyWindow(pad);
}

}  // namespace
}  // namespace commctrl_test
