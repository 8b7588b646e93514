// IDC_ control ids of the days pane (2008) and the formula editor (2005), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once
