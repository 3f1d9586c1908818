// What the benchmarks of the freight documents' TX2 texts share: the demo's
// CT-e and manifest grown to the number of documents the target names, and
// the floors of the same run (the shared builders' record and group
// queries, translated and prepared once, stepped through sqlite3_step on the
// same connection).
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/StringList.h"

namespace velta::bench {

// The key of NF-e `numero` of the demo company (December 2026, series 1).
inline std::string ChaveNFeFrete(int numero) {
    char resto[32];
    std::snprintf(resto, sizeof resto, "%09d1%08d", numero, numero);
    const std::string chave = "3526121122233300018155001" + std::string(resto);
    return chave + fiscalkit::AccessKeyDigit(chave);
}

// The CT-e with `documentos` NF-e documents in all (ids from `primeiro`).
inline void CresceCTe(db::Database& d, int idCte, int documentos, int primeiro) {
    d.StartTransaction();
    db::Statement s = d.Prepare(
        "INSERT INTO VELTA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, "
        "NFE_CHAVE_ACESSO) VALUES (:ID, :CTE, 55, :CHAVE)");
    db::Params p;
    p.CreateParam("CTE").SetAsInteger(idCte);
    for (int i = 1; i < documentos; ++i) {
        p.CreateParam("ID").SetAsInteger(primeiro + i);
        p.CreateParam("CHAVE").SetAsString(ChaveNFeFrete(primeiro + i));
        s.Execute(p);
    }
    d.Commit();
}

// The demo's four unloading towns (VELTA_FIN.CIDADE) and their IBGE codes.
constexpr int kCidadesFrete[] = {32001, 6203, 6204, 4300};
constexpr int kCodigosFrete[] = {3106200, 5208707, 5103403, 3509502};

// The manifest with `documentos` documents: its own and NF-e of invoices of
// the company (ids from `primeiro`), unloaded in the four towns.
inline void CresceMDFe(db::Database& d, int idMdfe, int documentos, int primeiro, int empresa) {
    d.StartTransaction();
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (:ID, :EMPRESA, "
        ":ID, '1', '55', 'NFE', 'A', 1, :CHAVE)");
    db::Statement documento = d.Prepare(
        "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
        "MUNICIPIO_DESCARREGAMENTO_ID, ID_NOTA_FISCAL) VALUES (:ID, :MDFE, 3, :CIDADE, :ID)");
    db::Params p;
    p.CreateParam("MDFE").SetAsInteger(idMdfe);
    p.CreateParam("EMPRESA").SetAsInteger(empresa);
    for (int i = 1; i < documentos; ++i) {
        p.CreateParam("ID").SetAsInteger(primeiro + i);
        p.CreateParam("CHAVE").SetAsString(ChaveNFeFrete(primeiro + i));
        p.CreateParam("CIDADE").SetAsInteger(kCidadesFrete[i % 4]);
        nota.Execute(p);
        documento.Execute(p);
    }
    d.Commit();
}

// The CT-e's floor: the company lookup of the hash, the builder's record and
// group queries (`extras` more of them, as the payer's e-mails) and the
// stored copy (`texto` is the text stored).
inline double RawCTe(db::Database& d, TX2CTe& t, int idCte, const std::string& texto,
                     std::initializer_list<db::Query*> extras = {}) {
    std::vector<std::unique_ptr<ConsultaBruta>> consultas;
    consultas.push_back(std::make_unique<ConsultaBruta>(
        d,
        "SELECT C.CODIGO_EMPRESA, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH\n"
        "  FROM VELTA_FIS.CTE C\n"
        "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.ID_CTE = :ID_CTE"));
    for (db::Query* q :
         {&t.Q_TagsCTe, &t.Q_TagsCTeInfNFe, &t.Q_TagsCTeInfOutros, &t.Q_TagsCTeCompPrest,
          &t.Q_TagsCTeCarga, &t.Q_TagsCTeSeguro, &t.Q_CTeDocAnteeriorEmissor,
          &t.Q_TagsCTeDocMultimodal, &t.Q_TagsCTeComplemento, &t.Q_TagsCTeValePedagio,
          &t.Q_TagsCTeVeiculos, &t.Q_TagsCTeMotoristas})
        consultas.push_back(std::make_unique<ConsultaBruta>(d, q->SQL().Text()));
    for (db::Query* q : extras)
        consultas.push_back(std::make_unique<ConsultaBruta>(d, q->SQL().Text()));
    consultas.push_back(std::make_unique<ConsultaBruta>(
        d, "UPDATE VELTA_FIS.CTE SET ARQUIVO_TX2 = :TX2 WHERE ID_CTE = :ID_CTE"));
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("id_cte").SetAsFloat(idCte);
    p.CreateParam("hashCSRT").SetAsString("");
    p.CreateParam("TX2").SetAsString(texto);
    for (auto& q : consultas)
        q->Passos(p);
    return Ms(inicio);
}

// The manifest's floor: its record and group queries (its lookups of the
// hash and the technical notes run the engine's routines).
inline double RawMDFe(db::Database& d, TX2MDFe& m, int idMdfe) {
    ConsultaBruta municipios(d, m.Q_TagsMunicipioDescarga.SQL().Text());
    std::vector<std::unique_ptr<ConsultaBruta>> porMunicipio, demais;
    for (db::Query* q : {&m.Q_TagsMDFeCTe, &m.Q_TagsMDFeCT, &m.Q_TagsMDFeNFe, &m.Q_TagsMDFeNF})
        porMunicipio.push_back(std::make_unique<ConsultaBruta>(d, q->SQL().Text()));
    for (db::Query* q : {&m.Q_TagsMDFe, &m.Q_TagsMDFeMunicipioCarregamento, &m.Q_TagsMDFePercurso,
                         &m.Q_TagsMDFeLacre, &m.Q_TagsMDFeModalRodoviario,
                         &m.Q_TagsMDFeCiotRodoviario, &m.Q_TagsMDFeCondutor, &m.Q_TagsMDFeReboque,
                         &m.Q_TagsMDFeValePedagio, &m.Q_TagsMDFeContratante, &m.Q_TagsMDFeSeguro,
                         &m.Q_TagsMDFeInfPag, &m.Q_TagsMDFeComp, &m.Q_TagsMDFeInfPrazo})
        demais.push_back(std::make_unique<ConsultaBruta>(d, q->SQL().Text()));
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(idMdfe);
    for (const char* nota : {"NT_2021_001", "NT_2021_002", "NT_2022_001"})
        p.CreateParam(nota).SetAsFloat(0);
    for (auto& q : demais)
        q->Passos(p);
    municipios.Passos(p);
    for (const int codigo : kCodigosFrete) {
        p.CreateParam("CODIGO_MUNICIPIO_IBGE").SetAsFloat(codigo);
        for (auto& q : porMunicipio)
            q->Passos(p);
    }
    return Ms(inicio);
}

}  // namespace velta::bench
