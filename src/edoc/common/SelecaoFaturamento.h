#pragma once

// The check before a billing undo, alike in both electronic-document
// consoles: something ticked, and every ticked document in typing (an
// invoice of an invoiced order, a third party's CT-e and a re-delivery are
// exempt). A refusal is a warning box and false.

namespace velta::db {
class Dataset;
}

enum class DocumentoDesfazer { Nota, CTe, MDFe };

bool SelecaoFaturamentoPermitida(velta::db::Dataset& query, DocumentoDesfazer documento);
