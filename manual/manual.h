#pragma once
// The battle manual: its file, its lines and sections, styled lines for the view, the exports
// and the editing box's text and search.
#include "manualdocument.h"
#include "manualedit.h"
#include "manualexport.h"
#include "manualfile.h"
#include "manualrender.h"
