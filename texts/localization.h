// The two languages of the program and its message table of English/Russian pairs.
// The language is read from the registry once, at the first lookup, and fixed for the run.
#pragma once

#include "texts/message.h"

#include <string>
#include <string_view>

// 0 = English, 1 = Russian.
int current_language();
// Sets the language for the rest of the run (the command line's --lang; tests).
void set_current_language(int lang);
// The stored language ("Lang"); until one is stored, the desktop's (Russian for a Russian locale,
// else English); 0 when unreadable or not 1.
int read_language();
// Stores a new language for the next start; false (nothing stored) for a value above 1.
bool write_language(unsigned lang);

// The text of the running language out of a pair written in the code.
std::wstring in_language(std::wstring_view english, std::wstring_view russian);

// A resource id adjusted for the language: id + 1000 x language.
int localized_id(int id);
// A message of the table in the current language; the empty string for a number outside it.
// The texts are constants of the program and are never freed.
const wchar_t* message_text(Message message);
// The same text with its full length, for the one message that holds embedded NULs (the file
// dialog's filter, which ends in two NULs).
std::wstring_view message_view(Message message);
// The text of a file error code (0 to 5) as fetched at start; "OK" for success.
const wchar_t* file_error_text(int code);
// The help file of the running language, shipped in the program's folder.
std::wstring help_file_path();

// What reading a holidays file came to (calendar/holidays_file.h).
enum HolidaysFileResult : int;
// The message that tells a failed holidays load (Error for HolidaysLoaded, which has none).
Message holidays_message(HolidaysFileResult result);
