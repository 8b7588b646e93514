// IDC_ control ids of the simple calculation pane (2002) and the settings summary (2009), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once
