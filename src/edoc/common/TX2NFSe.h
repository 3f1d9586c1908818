#pragma once

// The RPS text of one service invoice as both electronic-document consoles
// send it to the document server: the server's standard layout (TecnoNFSe),
// or Birigui's own layout with its instalments and service items. The
// company's city chooses the layout; the caller gives the printer line.

#include <string>

#include "platform/db/dataset/Query.h"

namespace velta::rtl {
class TStringList;
}

// The city whose hall takes its own RPS layout.
bool CidadeBirigui(const std::string& cidade);

class TX2NFSe {
public:
    TX2NFSe();

    // The RPS lines of invoice `id_nota` appended to `lista` ("INCLUIRRPS"
    // ... "SALVARRPS" and, in Birigui, the instalments and services), with
    // the printer line when not blank and the invoice's e-mail lines. An
    // invoice without services raises.
    void gerar(int id_nota, const std::string& cidade, const std::string& linhaImpressora,
               velta::rtl::TStringList& lista);

    // The batch's opening lines for the company's city.
    static void iniciarLote(const std::string& cidade, velta::rtl::TStringList& lote);

    velta::db::Query Q_DadosImpressaoNFSe{"Q_DadosImpressaoNFSe"};
    velta::db::Query Q_TagsNFSe{"Q_TagsNFSe"};
    velta::db::Query Q_TagsNFSeBirigui{"Q_TagsNFSeBirigui"};
    velta::db::Query Q_FaturaNFSe{"Q_FaturaNFSe"};
    velta::db::Query Q_ItensNFSeBirigui{"Q_ItensNFSeBirigui"};

private:
    void montarConsultas();
    void incluirEmail(int id_nota, velta::rtl::TStringList& lista);
};

// Stores the text sent in the invoice's ARQUIVO_TX2; a failure raises
// "Atenção! O TX2 da NFS-e ... não foi gravado: ..." (the send stops).
void GravarTX2NFSe(int id_nota, const std::string& texto);
