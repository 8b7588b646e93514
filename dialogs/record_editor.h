// The record editor: a full-screen two-page property sheet ("Debt" and "Document") over the
// summary pane's edit buffer.
#pragma once

class ComplexCalcDlg;

// Shows the sheet over the pane's window, captioned for adding or for editing a record. True
// when the user confirmed with OK: the edit buffer then holds the record as edited (the pages
// that were never opened left their fields as they were). False on Cancel.
bool run_record_editor(ComplexCalcDlg& pane, bool add_mode);
