/*
 * Prepares the database rows, kit configuration and page actions that the CT-e console tests
 * share. Setup inserts the master rows first, since the CT-e inserted later point at them by fixed
 * ids. A test then adds its CT-e, links them to a trip if it needs one, and opens the page, whose
 * queries pick up what was put in the key lists. The free functions at the end drive an open page:
 * they set its ticks and script the cancellation. Afterwards the test reads the outcome back from
 * the CT-e row and from the requests the simulator recorded.
 */
#pragma once

// The CT-e page of the kit console against the SEFAZ simulator: CT-e of key
// list 15 (road modal 4.00, SP to MG), trips of them, and the page's
// cancellation with its dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../EnvioFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

using namespace velta::test::kitconsole;

// The key of CT-e `numero` of series 1 issued in May 2024 by the company.
inline std::string ChaveCTe(int numero, int forma = 1) {
    // The emission form is one digit inside the key, so the same number has another key under
    // another form. ChaveCTe(12) gives 35 2405 11222333000181 57 001 000000012 1 00000012 9:
    // state, year and month, CNPJ, model, series, number, form, numeric code, check digit.
    return ChaveDocumento("57", numero, forma);
}

// Trips come after CT-e: the trip helpers link by updating the CT-e row, and an update that finds
// no row would pass unnoticed.
class KitConsoleCTeTest : public EnvioTest {
protected:
    void SetUp() override {
        // The base setup must come first, because the lines below already use the kit folder, the
        // certificates and the database.
        EnvioTest::SetUp();
        // The kit configuration names this folder, and the tests read the authorised and cancelled
        // XML files back from it.
        std::filesystem::create_directories(kit / "tomador");
        // The slash binds tighter than the plus, so the folder path is joined before it is
        // appended to the text. Ambiente=2 agrees with the TIPO_AMBIENTE of 2 in each inserted
        // CT-e.
        velta::testing::WriteFileText(
            kit / "cteConfig.ini",
            "[CTe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                pki.CaPem() + "\nDiretorioXmlTomadorServico=" + kit / "tomador" +
                "\nDiretorioEsquemas=" + Esquemas() + "/cte_v4_0\nTempoLimite=2\n");
        // CT-e rows use entity 1 as sender and issuer and entity 2 as recipient; trips name entity
        // 1 as their issuer.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
            "VALUES (1, 1, 'FRIGORIFICO VELTA LTDA', '11222333000181', 'SP'), (2, 2, "
            "'ACOUGUE CENTRAL ME', '33000167000101', 'MG')");
        // CT-e start in category 1. A test moves one to category 2 to see how a manual document is
        // listed.
        Exec(
            "INSERT INTO VELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) "
            "VALUES (1, 'FRETE', 0), (2, 'MANUAL', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (900, "
            "'FRETE PESO')");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, "
            "CODIGO_MATERIAL) VALUES (1, 900)");
        // USER is the database session's own user, so the permission belongs to whoever runs the
        // tests. One test sets it to 0 to see the undo refused.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "CTE_PERMITIR_FATURAR) SELECT 1, 'Faturista', USER, 1 FROM DUAL");
    }

    // A closed CT-e of key list 15: road modal 4.00, SP to MG, one NF-e,
    // one value component, one cargo line, a vehicle and a driver.
    void CTe(int id, int numero, const std::string& situacao,
             const std::string& capacidade = "25000") {
        // The child rows below reuse the CT-e id as their own id, which keeps them unique while
        // each CT-e has one row per table.
        const std::string i = std::to_string(id);
        db::Params p;
        p.CreateParam("ID").SetAsInteger(id);
        p.CreateParam("NUMERO").SetAsInteger(numero);
        p.CreateParam("SITUACAO").SetAsString(situacao);
        p.CreateParam("CHAVE").SetAsString(ChaveCTe(numero));
        char cct[16];
        // The numeric code is the number padded to eight digits, 12 becoming 00000012, and must
        // equal the same eight digits inside the key.
        std::snprintf(cct, sizeof cct, "%08d", numero);
        p.CreateParam("CCT").SetAsString(cct);
        // The amounts agree with each other: 12% of the base of 850 is the tax of 102, and 850 is
        // also the service total and the single component's value. FORMA_EMISSAO 1 matches the
        // default form of the key, and FECHADO 1 is what gets the CT-e listed.
        Db().ExecSQL(
            "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_CTE, "
            "SITUACAO, FORMA_EMISSAO, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, "
            "DESTINATARIO_ID_ENTIDADE, FECHADO, ID_CATEGORIA_CTE, ESPECIE, SERIE, "
            "MODELO_DOCUMENTO_FISCAL, CHAVE_ACESSO, CCT, CFOP, CFOP_DESCRICAO, DATA_EMISSAO, "
            "TIPO_IMPRESSAO, TIPO_AMBIENTE, PROCESSO_EMISSAO_CTE, PROCESSO_EMISSAO_CTE_VERSAO, "
            "MODAL, TIPO_SERVICO, CIDADE_INI_CMUN, CIDADE_INI_XMUN, CIDADE_INI_UF, "
            "CIDADE_FIM_CMUN, CIDADE_FIM_XMUN, CIDADE_FIM_UF, RETIRA, VERSAO_MODAL, "
            "REGIME_TRIBUTARIO, ICMS_CST, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, "
            "VALOR_PRESTACAO_SERVICO_TOTAL, VALOR_PRESTACAO_SERV_RECEBER, VALOR_TOTAL_CARGA, "
            "PRODUTO_PREDOMINANTE, MRODO_RNTRC, EMITENTE_ID_ENTIDADE, EMITENTE_CNPJ, "
            "EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_RAZAO_SOCIAL, EMITENTE_LOGRADOURO, "
            "EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_CIDADE_CODIGO_IBGE, EMITENTE_CIDADE, "
            "EMITENTE_CEP, EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, REMETENTE_CNPJ, "
            "REMETENTE_INSCRICAO_ESTADUAL, REMETENTE_RAZAO_SOCIAL, REMETENTE_LOGRADOURO, "
            "REMETENTE_NUMERO, REMETENTE_BAIRRO, REMETENTE_CIDADE_CODIGO_IBGE, REMETENTE_CIDADE, "
            "REMETENTE_CEP, REMETENTE_UF, REMETENTE_PAIS_CODIGO_IBGE, REMETENTE_PAIS, "
            "DESTINATARIO_CNPJ, DESTINATARIO_INSCRI_ESTADUAL, DESTINATARIO_RAZAO_SOCIAL, "
            "DESTINATARIO_LOGRADOURO, DESTINATARIO_NUMERO, DESTINATARIO_BAIRRO, "
            "DESTINATARIO_CIDADE_COD_IBGE, DESTINATARIO_CIDADE, DESTINATARIO_CEP, "
            "DESTINATARIO_UF, DESTINATARIO_PAIS_CODIGO_IBGE, DESTINATARIO_PAIS) VALUES (:ID, 1, "
            ":NUMERO, 0, :SITUACAO, 1, 0, 1, 2, 1, 1, 'CTE', '1', '57', :CHAVE, :CCT, 5353, "
            "'PRESTACAO DE SERVICO DE TRANSPORTE', TO_DATE('10/05/2024 10:00:00', "
            "'DD/MM/YYYY HH24:MI:SS'), 1, 2, 0, 'VELTA 1.0', '01', 0, 3550308, 'SAO PAULO', 'SP', "
            "3106200, 'BELO HORIZONTE', 'MG', 1, '4.00', 3, '00', 850, 12, 102, 850, 850, 25000, "
            "'CARNE BOVINA RESFRIADA', '12345678', 1, '11222333000181', '111222333444', "
            "'FRIGORIFICO VELTA LTDA', 'RUA DAS INDUSTRIAS', '100', 'DISTRITO INDUSTRIAL', "
            "3550308, 'SAO PAULO', '01001000', 'SP', 35, '11222333000181', '111222333444', "
            "'FRIGORIFICO VELTA LTDA', 'RUA DAS INDUSTRIAS', '100', 'DISTRITO INDUSTRIAL', "
            "3550308, 'SAO PAULO', '01001000', 'SP', 1058, 'BRASIL', '33000167000101', "
            "'0623079040081', 'ACOUGUE CENTRAL ME', 'AVENIDA AFONSO PENA', '500', 'CENTRO', "
            "3106200, 'BELO HORIZONTE', '30130001', 'MG', 1058, 'BRASIL')",
            p);
        Exec(
            "INSERT INTO VELTA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, "
            "NFE_CHAVE_ACESSO) VALUES (" +
            i + ", " + i + ", 55, '" + kChave1 + "')");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
            "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (" +
            i + ", " + i + ", 1, 850)");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, "
            "QUANTIDADE) VALUES (" +
            i + ", " + i + ", '01', 12000)");
        // The capacity is passed as text so that a test can store one that is too long, such as
        // the seven characters of 1234567.
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, CAPACIDADE_KG, "
            "UF, TIPO_PROPRIEDADE_VEICULO) VALUES (" +
            i + ", " + i + ", 'ABC1D23', '" + capacidade + "', 'SP', 'P')");
        // Three drivers are inserted for each CT-e, with ids 10 to 12 for CT-e 1 and 20 to 22 for
        // CT-e 2. The send test counts one observation for each.
        for (int m = 0; m < 3; ++m)
            Exec(
                "INSERT INTO VELTA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) "
                "VALUES (" +
                std::to_string(id * 10 + m) + ", " + i + ", '" +
                (m == 0   ? "JOAO DA SILVA"
                 : m == 1 ? "PEDRO SOUZA"
                          : "ANA LIMA") +
                "', '123.456.789-09')");
        // Ids add up in the list, so calling this helper twice puts two CT-e on the page.
        InsereClausulaIn(15, id);
    }

    // Trip `id` of the company's own issuer carrying the CT-e (one trip
    // order each, linked by the CT-e's column), handed over in key 14.
    void Viagem(int id, std::initializer_list<int> ctes) {
        const std::string v = std::to_string(id);
        Exec("INSERT INTO VELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE) VALUES (" + v + ", 1)");
        for (int c : ctes) {
            // Trip 7 with CT-e 2 gives order 72, which the undo test expects. CT-e ids must stay
            // below 10, or orders of neighbouring trips could collide: 7 with 12 and 8 with 2 both
            // give 82.
            const std::string pedido = std::to_string(id * 10 + c);
            Exec(
                "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, "
                "ID_CTE) VALUES (" +
                pedido + ", " + v + ", " + std::to_string(c) + ")");
            // The link is kept on both sides: the order names the CT-e and the CT-e names the
            // order.
            Exec("UPDATE VELTA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = " + pedido +
                 " WHERE ID_CTE = " + std::to_string(c));
        }
        InsereClausulaIn(14, id);
    }

    // Trip 7 of load 1: its trip order of invoice 5 carries CT-e 1; the load
    // handed over in key 14.
    void ViagemDoRomaneio() {
        // Invoice 5 and CT-e 1 must already exist. Unlike in the other trip helper, the order row
        // carries no ID_CTE; it names the invoice, and only the CT-e's column points to the order.
        Exec("INSERT INTO VELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_EMITENTE) VALUES (7, 1)");
        Exec(
            "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (71, 7, 5, 5)");
        Exec("UPDATE VELTA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 71 WHERE ID_CTE = 1");
        // Here key 14 holds the load's id, while the other helper puts the trip's id there, so
        // each goes with its own entry of the console.
        Chave14(1);
    }

    // The column name is joined into the statement because a bind parameter can carry a value but
    // not an identifier. The tests compare a cleared column with an empty string.
    std::string ColunaCTe(int id, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_FIS.CTE WHERE ID_CTE = " + std::to_string(id))
            .AsString();
    }

    // The CT-e the simulator received, decompressed.
    std::vector<std::string> Recebidos() {
        // Bodies are copied as recorded, in the order of arrival; the send test runs
        // DecompressMessage on one before validating it.
        std::vector<std::string> xmls;
        for (const auto& r : sim().Requests())
            if (r.service == "CTeRecepcaoSincV4")
                xmls.push_back(r.body);
        return xmls;
    }
};

// SEFAZ asks for at least 15 characters here. The text has no accents or markup characters, so it
// can be searched for unchanged inside the XML.
inline const char* const kJustificativaCTe = "Frete lancado em duplicidade no sistema";

// Ticks these CT-e of the page and unticks the others.
inline void Marca(TF_eDoc_Nativo& f, std::initializer_list<int> ids) {
    // Every row is visited and rewritten, so earlier ticks do not survive, and the cursor ends
    // past the last row.
    for (f.Q_Cte.First(); !f.Q_Cte.Eof(); f.Q_Cte.Next()) {
        const int id = f.Q_Cte.FieldByName("ID_CTE").AsInteger();
        f.Q_Cte.Edit();
        // An id that is not on the page is ignored without an error.
        f.Q_Cte.FieldByName("SEL").SetAsInteger(
            std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
        f.Q_Cte.Post();
    }
}

// The CT-e page's Cancela of the ticked CT-e: the question answered yes and
// the dialog confirmed, then the warning that stops it (when given).
inline void CancelaCTe(ScriptedUi& ui, TF_eDoc_Nativo& f, const char* aviso = nullptr) {
    // Everything is scripted before the click, because the question, the dialog and the warning
    // all come up while the click is still running.
    ui->ExpectMessage("Deseja realmente Cancelar esta(s) CTe(s)?").Answer(ui::mrYes);
    ui->ExpectModal("TF_eDocNFeCancelamento", [](ui::Form& d) {
        // A cast to a reference throws if another form opens, so a wrong dialog cannot be filled
        // in by mistake.
        auto& c = dynamic_cast<TF_eDocNFeCancelamento&>(d);
        Fill(c.MemoJustificativaCancelamento, kJustificativaCTe);
        Click(c.B_OK);
    });
    // The warning is queued last: the page gives it only after the dialog has been confirmed.
    if (aviso != nullptr)
        ui->ExpectMessageContaining(aviso);
    Click(f.btnCancela);
}

}  // namespace velta::test
