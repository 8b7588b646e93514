// PropertySheetW: the sheet is a modal dialog of the layer with a tab bar; each page is a child
// dialog made from its template the first time its tab is shown. OK asks the shown page to let
// go (PSN_KILLACTIVE), then applies every page that was made, in page order; a page answering
// PSNRET_INVALID keeps the sheet open and is shown. Cancel resets the pages and applies nothing.
#include "platform/commctrl/property_sheet.h"

#include "platform/resources/resource_image.h"
#include "platform/resources/string_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/device_screen.h"
#include "platform/window/window_system.h"

#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Dialog styles a page template may carry that make no sense inside the sheet.
constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                                  DS_MODALFRAME | DS_CENTER | DS_CENTERMOUSE | DS_SYSMODAL | DS_ABSALIGN;
constexpr short kTabBarUnits = 14;  // the tab bar's height in dialog units, when the sheet sizes itself

// A string given either as text or as a string resource of `instance`.
QString text_or_resource(HINSTANCE instance, LPCWSTR text) {
    if (!text)
        return {};
    if (!IS_INTRESOURCE(text))
        return QString::fromWCharArray(text);
    wchar_t buffer[kSheetTitleLength] = {};
    LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, kSheetTitleLength);
    return QString::fromWCharArray(buffer);
}

void write_dword(std::vector<BYTE>& b, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

void append_word(std::vector<BYTE>& b, WORD v) {
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8));
}

void append_string(std::vector<BYTE>& b, const QString& s) {
    for (QChar c : s)
        append_word(b, c.unicode());
    append_word(b, 0);
}

struct Page {
    PROPSHEETPAGEW record{};  // the sheet's copy: its address is what the page's WM_INITDIALOG gets
    std::vector<BYTE> child_template;
    platform::window::DialogTemplate layout;
    QString title;
    HWND hwnd = nullptr;
};

// A page's template made into a child dialog's; nothing when it cannot be found or read.
std::optional<Page> load_page(const PROPSHEETPAGEW& record) {
    const BYTE* bytes = nullptr;
    std::size_t limit = 0x10000;  // an in-memory template's length is unknown, as with dialogs
    if (record.dwFlags & PSP_DLGINDIRECT) {
        bytes = reinterpret_cast<const BYTE*>(record.pResource);
    } else {
        const auto found = resource_bytes(FindResourceW(record.hInstance, record.pszTemplate, RT_DIALOG));
        bytes = reinterpret_cast<const BYTE*>(found.data());
        limit = found.size();
    }
    if (!bytes)
        return std::nullopt;
    auto parsed = platform::window::parse_dialog_template(bytes, limit);
    if (!parsed)
        return std::nullopt;
    Page page;
    page.record = record;
    page.child_template.assign(bytes, bytes + parsed->size);
    const std::size_t style_at = parsed->extended ? 12 : 0;
    write_dword(page.child_template, style_at, (parsed->style & ~kTopLevelStyles) | WS_CHILD | DS_CONTROL);
    page.title = (record.dwFlags & PSP_USETITLE) ? text_or_resource(record.hInstance, record.pszTitle)
                                                 : QString::fromStdWString(parsed->title);
    page.layout = std::move(*parsed);
    return page;
}

class Sheet {
public:
    Sheet(const PROPSHEETHEADERW* header, std::vector<Page> pages) : header_(header), pages_(std::move(pages)) {}

    // The sheet's own template: a pop-up as large as its largest page and its tabs.
    std::vector<BYTE> sheet_template() const {
        short cx = 0, cy = 0;
        for (const Page& p : pages_) {
            cx = std::max(cx, p.layout.cx);
            cy = std::max(cy, p.layout.cy);
        }
        std::vector<BYTE> b;
        const DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
        for (DWORD v : {style, DWORD{0}}) {
            append_word(b, static_cast<WORD>(v & 0xFFFF));
            append_word(b, static_cast<WORD>(v >> 16));
        }
        append_word(b, 0);  // no controls
        for (short v : {short{0}, short{0}, cx, static_cast<short>(cy + kTabBarUnits)})
            append_word(b, static_cast<WORD>(v));
        append_word(b, 0);  // no menu
        append_word(b, 0);  // the dialog class
        append_string(b, text_or_resource(header_->hInstance, header_->pszCaption));
        append_word(b, 8);
        append_string(b, QStringLiteral("Tahoma"));
        return b;
    }

    // Asks the callback which look the sheet should have, and lets it see the template.
    void before_creation(std::vector<BYTE>* tmpl) {
        if (!callback())
            return;
        handheld_ = callback()(nullptr, PSCB_GETVERSION, 0) >= COMCTL32_VERSION;
        callback()(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(tmpl->data()));
    }

    void start(HWND hwnd) {
        hwnd_ = hwnd;
        tabs_ = new QTabBar(platform::window::widget_of(hwnd));
        tabs_->setObjectName(QStringLiteral("property_sheet_tabs"));
        tabs_->setShape(handheld_ ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        tabs_->setFocusPolicy(Qt::NoFocus);
        tabs_->setDrawBase(true);
        for (const Page& p : pages_)
            tabs_->addTab(p.title);
        QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int index) { tab_chosen(index); });
        tabs_->show();
        add_page_keys(platform::window::widget_of(hwnd));
        if (header_->dwFlags & PSH_MAXIMIZE) {
            RECT area{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            MoveWindow(hwnd, area.left, area.top, area.right - area.left,
                       area.bottom - area.top - platform::window::kMenuBarHeight, FALSE);
        }
        layout();
        show_page(start_page());
        if (!callback() || !IsWindow(hwnd))
            return;
        callback()(hwnd, PSCB_INITIALIZED, reinterpret_cast<LPARAM>(header_));
        wchar_t title[kSheetTitleLength] = {};
        callback()(hwnd, PSCB_GETTITLE, reinterpret_cast<LPARAM>(title));
        title[kSheetTitleLength - 1] = L'\0';
        if (title[0] && IsWindow(hwnd))
            SetWindowTextW(hwnd, title);
    }

    void layout() {
        if (!tabs_)
            return;
        RECT rc{};
        GetClientRect(hwnd_, &rc);
        const int width = rc.right - rc.left, height = rc.bottom - rc.top;
        const int tab_height = std::min(height, tabs_->sizeHint().height());
        tabs_->setGeometry(0, handheld_ ? height - tab_height : 0, width, tab_height);
        tabs_->raise();
        for (const Page& p : pages_)
            if (p.hwnd)
                MoveWindow(p.hwnd, 0, handheld_ ? 0 : tab_height, width, height - tab_height, TRUE);
    }

    void focus_page() {
        if (current_ < 0 || !pages_[static_cast<std::size_t>(current_)].hwnd)
            return;
        HWND page = pages_[static_cast<std::size_t>(current_)].hwnd;
        if (HWND first = GetNextDlgTabItem(page, nullptr, FALSE))
            SetFocus(first);
    }

    // Once the sheet has ended, a command still on its way changes nothing.
    void ok() {
        if (finished_)
            return;
        if (current_ >= 0 && notify(current_, PSN_KILLACTIVE, FALSE) != 0)
            return;
        for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
            if (!pages_[static_cast<std::size_t>(i)].hwnd)
                continue;
            const LRESULT answer = notify(i, PSN_APPLY, TRUE);
            if (!IsWindow(hwnd_))
                return;
            if (answer == PSNRET_INVALID) {
                show_page(i);
                return;
            }
            if (answer == PSNRET_INVALID_NOCHANGEPAGE)
                return;
        }
        finish(1);
    }

    void cancel() {
        if (finished_)
            return;
        for (int i = 0; i < static_cast<int>(pages_.size()) && IsWindow(hwnd_); ++i)
            if (pages_[static_cast<std::size_t>(i)].hwnd)
                notify(i, PSN_RESET, TRUE);
        if (IsWindow(hwnd_))
            finish(0);
    }

    // The pages' own callbacks hear that the sheet is done with them.
    void release_pages() {
        for (Page& p : pages_)
            if ((p.record.dwFlags & PSP_USECALLBACK) && p.record.pfnCallback)
                p.record.pfnCallback(nullptr, PSPCB_RELEASE, &p.record);
    }

private:
    PFNPROPSHEETCALLBACK callback() const {
        return (header_->dwFlags & PSH_USECALLBACK) ? header_->pfnCallback : nullptr;
    }

    int start_page() const {
        if (header_->dwFlags & PSH_USEPSTARTPAGE) {
            const QString wanted = text_or_resource(header_->hInstance, header_->pStartPage);
            for (std::size_t i = 0; i < pages_.size(); ++i)
                if (pages_[i].title == wanted)
                    return static_cast<int>(i);
            return 0;
        }
        return header_->nStartPage < pages_.size() ? static_cast<int>(header_->nStartPage) : 0;
    }

    void finish(INT_PTR result) {
        finished_ = true;
        EndDialog(hwnd_, result);
    }

    LRESULT notify(int index, UINT code, LPARAM lp) {
        PSHNOTIFY note{};
        note.hdr.hwndFrom = hwnd_;
        note.hdr.idFrom = 0;
        note.hdr.code = code;
        note.lParam = lp;
        return SendMessageW(pages_[static_cast<std::size_t>(index)].hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
    }

    bool create_page(int index) {
        Page& p = pages_[static_cast<std::size_t>(index)];
        if (p.hwnd)
            return true;
        if ((p.record.dwFlags & PSP_USECALLBACK) && p.record.pfnCallback &&
            p.record.pfnCallback(nullptr, PSPCB_CREATE, &p.record) == 0)
            return false;
        p.hwnd = CreateDialogIndirectParamW(p.record.hInstance,
                                            reinterpret_cast<LPCDLGTEMPLATEW>(p.child_template.data()), hwnd_,
                                            p.record.pfnDlgProc, reinterpret_cast<LPARAM>(&p.record));
        layout();
        return p.hwnd != nullptr;
    }

    // Shows a page, making it first when it was never shown; the page hears PSN_SETACTIVE.
    void show_page(int index) {
        if (index == current_ || !IsWindow(hwnd_) || !create_page(index))
            return sync_tabs();
        if (current_ >= 0)
            ShowWindow(pages_[static_cast<std::size_t>(current_)].hwnd, SW_HIDE);
        current_ = index;
        notify(index, PSN_SETACTIVE, 0);
        if (!IsWindow(hwnd_))
            return;
        ShowWindow(pages_[static_cast<std::size_t>(index)].hwnd, SW_SHOW);
        sync_tabs();
        focus_page();
    }

    // The tabs take no focus, so the keyboard turns the pages as on the desktop: Ctrl+Tab and
    // Ctrl+PageDown to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one before, round.
    void add_page_keys(QWidget* sheet) {
        const std::pair<QKeyCombination, int> keys[] = {
            {Qt::CTRL | Qt::Key_Tab, +1},
            {Qt::CTRL | Qt::Key_PageDown, +1},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
            {Qt::CTRL | Qt::Key_PageUp, -1},
        };
        for (const auto& [combination, step] : keys) {
            auto* shortcut = new QShortcut(QKeySequence(combination), sheet);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(shortcut, &QShortcut::activated, sheet, [this, step] { turn_page(step); });
        }
    }

    void turn_page(int step) {
        const int count = static_cast<int>(pages_.size());
        if (count > 1 && current_ >= 0)
            tab_chosen(((current_ + step) % count + count) % count);
    }

    // A tap on a tab: the shown page may refuse to be left.
    void tab_chosen(int index) {
        if (syncing_ || index == current_ || index < 0)
            return;
        if (current_ >= 0 && notify(current_, PSN_KILLACTIVE, FALSE) != 0)
            return sync_tabs();
        show_page(index);
    }

    void sync_tabs() {
        if (!tabs_ || current_ < 0)
            return;
        syncing_ = true;
        tabs_->setCurrentIndex(current_);
        syncing_ = false;
    }

    const PROPSHEETHEADERW* header_;
    std::vector<Page> pages_;
    HWND hwnd_ = nullptr;
    bool handheld_ = false;
    int current_ = -1;
    bool syncing_ = false;
    bool finished_ = false;
    QPointer<QTabBar> tabs_;
};

INT_PTR sheet_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* sheet = reinterpret_cast<Sheet*>(GetWindowLongW(hwnd, DWL_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongW(hwnd, DWL_USER, lp);
        reinterpret_cast<Sheet*>(lp)->start(hwnd);
        return FALSE;
    case WM_SIZE:
        if (sheet)
            sheet->layout();
        return TRUE;
    case WM_SETFOCUS:
        if (sheet)
            sheet->focus_page();
        return TRUE;
    case WM_COMMAND:
        if (!sheet)
            return FALSE;
        if (LOWORD(wp) == IDOK)
            sheet->ok();
        else if (LOWORD(wp) == IDCANCEL)
            sheet->cancel();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR PropertySheetW(const PROPSHEETHEADERW* header) {
    if (!header || (header->dwFlags & PSH_MODELESS) || !(header->dwFlags & PSH_PROPSHEETPAGE) || header->nPages == 0 ||
        !header->ppsp)
        return -1;
    std::vector<Page> pages;
    pages.reserve(header->nPages);
    for (UINT i = 0; i < header->nPages; ++i) {
        auto page = load_page(header->ppsp[i]);
        if (!page)
            return -1;
        pages.push_back(std::move(*page));
    }
    Sheet sheet(header, std::move(pages));
    std::vector<BYTE> tmpl = sheet.sheet_template();
    sheet.before_creation(&tmpl);
    const INT_PTR result = DialogBoxIndirectParamW(header->hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()),
                                                   header->hwndParent, sheet_proc, reinterpret_cast<LPARAM>(&sheet));
    sheet.release_pages();
    return result;
}
