// The two base classes of every calculator pane: CommonWnd, the window part, and CalcWnd, the
// calculation-document part. The six panes are static objects; their windows are made on first
// show and destroyed when the program ends.
#pragma once

#include "platform/platform.h"
#include "texts/message.h"

#include <string>

class CommonWnd {
public:
    explicit CommonWnd(int id) : id(id) {}
    CommonWnd(const CommonWnd&) = delete;
    CommonWnd& operator=(const CommonWnd&) = delete;
    // Destroys the window when it still lives.
    virtual ~CommonWnd();

    // Makes the window on the first call (from the pane's template, as a child of parent) and
    // shows it; later calls activate it.
    virtual void show(HWND parent) = 0;
    virtual void hide();
    virtual void destroy();
    // Shows the window and brings it and the program forward; false when there is no window.
    virtual bool activate();

    HWND hwnd = nullptr;  // null until the first show, and again after destroy
    const int id;         // the pane's index in the pane table, 0 to 5
};

class CalcWnd : public CommonWnd {
public:
    // title: the message that names the pane (its localized title).
    CalcWnd(int id, Message title);

    // The pane takes part in New, Open and Save.
    virtual bool is_document() const = 0;
    // A new calculation: default data, no file, not modified, controls refreshed when the window exists.
    virtual void new_calc() {}
    // 0 on success (then file_name = path, modified = false), else an IO_Error::ErrorCode value;
    // 5 means the file holds another kind of calculation.
    virtual int load(const std::wstring& path);
    virtual int save(const std::wstring& path);
    // The last check before a save asked for by the save-changes prompt; a pane that answers
    // false has told the user why.
    virtual bool ready_to_save() { return true; }
    // Asked before Save and Save As ask or write anything: every field of the pane reads as the
    // figure it shows. A pane that answers false has shown the field's message, and nothing
    // more is said.
    virtual bool fields_read() { return true; }
    // Command 40023, "Calculation settings...".
    virtual void show_settings() {}
    // "Key rate periods...": the key rate in force filled in as records (the summary pane).
    virtual void fill_key_rate_periods() {}
    // "Report...": the calculation as a document, saved or printed.
    virtual void show_report() {}
    // The holidays and rates files were read again (the law switch): the pane refills its rate
    // lists and recomputes what it shows, without marking the calculation modified.
    virtual void data_files_reloaded() {}

    std::wstring file_name;  // the file last loaded or saved; empty for a new calculation
    bool modified = false;
    // After a load or save that succeeded: the calculation is the file's, as it stands there.
    void held_in(const std::wstring& path) {
        file_name = path;
        modified = false;
    }
    // The pane's name in the running language.
    const wchar_t* title() const;

private:
    Message title_;
};
