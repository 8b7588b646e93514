// IDC_ control ids of the summary pane (2012), the record editor's pages (2007, 2013), the calculation settings (2014) and the result dialog (2015), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once
