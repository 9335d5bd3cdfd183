// The patch store: names, listings and switching, on top of the platform layer.
#pragma once

#include "platform/errors.h"
#include "platform/platform.h"
#include "store/decision.h"
#include "store/listing.h"
#include "store/marker.h"
#include "store/namelist.h"
#include "store/patchfilelist.h"
#include "store/patchfolder.h"
#include "store/samecopy.h"
#include "store/switching.h"
