#pragma once

// The text of the header's titles grid (Q_Titulo_Pagar): the invoice's own
// titles and the part of each advance or contract it uses, by due date.

#include <string>

std::string SqlTitulosNotaEntrada();
