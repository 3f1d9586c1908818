#pragma once

// The TX2 text of one cargo manifest (MDF-e 3.00), as both
// electronic-document consoles hand it over: the batch frame with the main
// record, the groups (places, documents by unloading municipality, seals,
// road modal, CIOT, drivers, trailers, toll vouchers, contracting parties,
// insurance with its endorsements, freight payments with their components
// and instalments), the technical responsible's hash and the stored copy.
//
// TX2MDFe.cpp holds the frame; TX2MDFe_Sql.cpp the queries.

#include <functional>
#include <string>

#include "platform/db/dataset/Query.h"

struct TMDFe;

// What the console decides: the technical notes in force for the manifest
// (each empties the fields that depend on it when off) and its log.
struct OpcoesTX2MDFe {
    bool nt2021001 = false;
    bool nt2021002 = false;
    bool nt2022001 = false;
    std::function<void(const std::string&, int)> log;
};

class TX2MDFe {
public:
    TX2MDFe();
    TX2MDFe(const TX2MDFe&) = delete;
    TX2MDFe& operator=(const TX2MDFe&) = delete;

    // Builds the text of rMDFe.id_mdfe into a new rMDFe.MDFe ("incluirenviMDFe",
    // "idLote=", "versao=3.00", the main record, "salvarenviMDFe", the
    // groups), sets rMDFe.chave_acesso and stores the text (a failure to
    // store it is a red line). Raises "Atenção! A Chave de acesso não foi
    // gerada corretamente!" when the main record has no key.
    void gerar(TMDFe& rMDFe, double numeroLote, const OpcoesTX2MDFe& opcoes);

    velta::db::Query Q_TagsMDFe{"Q_TagsMDFe"};
    velta::db::Query Q_TagsMDFeMunicipioCarregamento{"Q_TagsMDFeMunicipioCarregamento"};
    velta::db::Query Q_TagsMDFePercurso{"Q_TagsMDFePercurso"};
    velta::db::Query Q_TagsMunicipioDescarga{"Q_TagsMunicipioDescarga"};
    velta::db::Query Q_TagsMDFeCTe{"Q_TagsMDFeCTe"};
    velta::db::Query Q_TagsMDFeCT{"Q_TagsMDFeCT"};
    velta::db::Query Q_TagsMDFeNFe{"Q_TagsMDFeNFe"};
    velta::db::Query Q_TagsMDFeNF{"Q_TagsMDFeNF"};
    velta::db::Query Q_TagsMDFeLacre{"Q_TagsMDFeLacre"};
    velta::db::Query Q_TagsMDFeModalRodoviario{"Q_TagsMDFeModalRodoviario"};
    velta::db::Query Q_TagsMDFeCiotRodoviario{"Q_TagsMDFeCiotRodoviario"};
    velta::db::Query Q_TagsMDFeCondutor{"Q_TagsMDFeCondutor"};
    velta::db::Query Q_TagsMDFeReboque{"Q_TagsMDFeReboque"};
    velta::db::Query Q_TagsMDFeValePedagio{"Q_TagsMDFeValePedagio"};
    velta::db::Query Q_TagsMDFeContratante{"Q_TagsMDFeContratante"};
    velta::db::Query Q_TagsMDFeSeguro{"Q_TagsMDFeSeguro"};
    velta::db::Query Q_TagsMDFeAverbacao{"Q_TagsMDFeAverbacao"};
    velta::db::Query Q_TagsMDFeInfPag{"Q_TagsMDFeInfPag"};
    velta::db::Query Q_TagsMDFeComp{"Q_TagsMDFeComp"};
    velta::db::Query Q_TagsMDFeInfPrazo{"Q_TagsMDFeInfPrazo"};

private:
    void montarConsultas();
};

// Stores the text of rMDFe.MDFe in ARQUIVO_TX2 of the manifest in a block
// of its own commit; a database error is a red line of the log.
void GravarTX2MDFe(const TMDFe& rMDFe, const std::function<void(const std::string&, int)>& log);
