#pragma once

// The global routine unit: every screen includes this one header. Each
// concern lives in its own header under framework/global/.
#include "framework/global/CheckDigits.h"
#include "framework/global/Digest.h"
#include "framework/global/FilesShell.h"
#include "framework/global/FiscalChecks.h"
#include "framework/global/RetornoSefaz.h"
#include "framework/global/Text.h"
#include "framework/global/AuditLog.h"
#include "framework/global/InboundTax.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "framework/global/SqlText.h"
#include "framework/global/Controls.h"
#include "framework/global/CommercialChecks.h"
