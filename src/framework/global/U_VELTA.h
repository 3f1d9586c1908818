#pragma once

// The global routine unit: every screen includes this one header. Each
// concern lives in its own header under framework/U_VELTA/.
#include "framework/U_VELTA/CheckDigits.h"
#include "framework/U_VELTA/Digest.h"
#include "framework/U_VELTA/FilesShell.h"
#include "framework/U_VELTA/FiscalChecks.h"
#include "framework/U_VELTA/RetornoSefaz.h"
#include "framework/U_VELTA/Text.h"
#include "framework/U_VELTA/AuditLog.h"
#include "framework/U_VELTA/InboundTax.h"
#include "framework/U_VELTA/KeyLists.h"
#include "framework/U_VELTA/Lookups.h"
#include "framework/U_VELTA/PrintByName.h"
#include "framework/U_VELTA/SqlText.h"
#include "framework/U_VELTA/Controls.h"
#include "framework/U_VELTA/CommercialChecks.h"
