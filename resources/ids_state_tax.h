// IDC_ control ids of the state-tax pane (2004), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once
