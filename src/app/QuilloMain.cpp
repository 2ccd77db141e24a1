// The Quillo executable: the application object of QuilloApp.h, started by the toolkit.

#include "app/QuilloApp.h"

wxIMPLEMENT_APP(CQuilloApp);
