// IDC_ control ids of the VAT pane (2003), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once
