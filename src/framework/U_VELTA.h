#pragma once

// The global routine unit: every screen includes this one header. Each
// concern lives in its own header under framework/U_VELTA/.
