#include "CertificadoFixture.h"

#include <gtest/gtest.h>

#include "framework/global/KeyLists.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoKrostevan.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoMadrovel.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoTernoval.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoVelunorTerzona.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoVexAlo.h"
#include "printing/certificado/U_ImpressaoCertificadoAvulsoWdrProvisoes.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoKrostevan.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoMadrovel.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoTernoval.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoVelunorTerzona.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoVexAlo.h"
#include "printing/certificado/U_ImpressaoGuiaTransitoAvulsoWdrProvisoes.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Camdex.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Kinzora.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Ortivane.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_OrtivaneNorte.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Quessado.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Sinclove.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Sorbique.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor_Olvestre.h"
#include "printing/certificado/U_Impressao_Certificado_Avulso_Velunor_Porvenza.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Drusenti.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Ortivane.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Sondeva.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Terzona.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Velunor.h"
#include "printing/certificado/U_Impressao_Guia_Transito_Avulso_Velunor_Porvenza.h"
#include "printing/certificado/U_impressaoGuiaTransitoAvulsoFalquero.h"
#include "printing/certificado/U_impressaoGuiaTransitoAvulsoFalqueroBentivar.h"

namespace velta::test {

const std::vector<RotinaCertificado>& RotinasCertificado() {
    static const std::vector<RotinaCertificado> rotinas{
        {"ex_impressao_certificado_sanitario_madrovel",
         &ex_impressao_certificado_sanitario_madrovel},
        {"ex_impressao_guia_transito_madrovel", &ex_impressao_guia_transito_madrovel},
        {"ex_impressao_certificado_sanitario_quessado",
         &ex_impressao_certificado_sanitario_quessado},
        {"ex_impressaoGuiaTransitoFalquero", &ex_impressaoGuiaTransitoFalquero},
        {"ex_impressao_guia_transito_drusenti", &ex_impressao_guia_transito_drusenti},
        {"ex_impressao_certificado_sanitario_ternoval",
         &ex_impressao_certificado_sanitario_ternoval},
        {"ex_impressao_certificado_sanitario_vexalo", &ex_impressao_certificado_sanitario_vexalo},
        {"ex_impressao_certificado_sanitario_avulso_krostevan",
         &ex_impressao_certificado_sanitario_avulso_krostevan},
        {"ex_impressao_certificado_sanitario_wdr_provisoes",
         &ex_impressao_certificado_sanitario_wdr_provisoes},
        {"ex_impressao_guia_transito_ternoval", &ex_impressao_guia_transito_ternoval},
        {"ex_ImpressaoGuiaTransitoVexAlo", &ex_ImpressaoGuiaTransitoVexAlo},
        {"ex_impressao_guia_transito_avulso_krostevan",
         &ex_impressao_guia_transito_avulso_krostevan},
        {"ex_impressao_guia_transito_wdr_provisoes", &ex_impressao_guia_transito_wdr_provisoes},
        {"ex_impressao_guia_transito_falquero_bentivar",
         &ex_impressao_guia_transito_falquero_bentivar},
        {"ex_impressao_certificado_sanitario_ortivane",
         &ex_impressao_certificado_sanitario_ortivane},
        {"ex_impressao_certificado_sanitario_ortivanenorte",
         &ex_impressao_certificado_sanitario_ortivanenorte},
        {"ex_impressao_certificado_sanitario_sinclove",
         &ex_impressao_certificado_sanitario_sinclove},
        {"ex_impressao_guia_transito_ortivane", &ex_impressao_guia_transito_ortivane},
        {"ex_impressao_certificado_sanitario_camdex", &ex_impressao_certificado_sanitario_camdex},
        {"ex_impressao_certificado_sanitario_sorbique",
         &ex_impressao_certificado_sanitario_sorbique},
        {"ex_impressao_certificado_sanitario_velunor", &ex_impressao_certificado_sanitario_velunor},
        {"ex_impressao_certificado_sanitario_velunor_porvenza",
         &ex_impressao_certificado_sanitario_velunor_porvenza},
        {"ex_impressao_certificado_sanitario_velunor_olvestre",
         &ex_impressao_certificado_sanitario_velunor_olvestre},
        {"ex_impressao_guia_transito_velunor", &ex_impressao_guia_transito_velunor},
        {"ex_impressao_guia_transito_velunor_porvenza",
         &ex_impressao_guia_transito_velunor_porvenza},
        {"ex_impressao_guia_transito_sondeva", &ex_impressao_guia_transito_sondeva},
        {"ex_ImpressaoCertificadoSanitarioVelunorTerzona",
         &ex_ImpressaoCertificadoSanitarioVelunorTerzona},
        {"ex_impressao_certificado_sanitario_kinzora", &ex_impressao_certificado_sanitario_kinzora},
        {"ex_ImpressaoGuiaTransitoVelunorTerzona", &ex_ImpressaoGuiaTransitoVelunorTerzona},
        {"ex_impressao_guia_transito_terzona", &ex_impressao_guia_transito_terzona},
    };
    return rotinas;
}

void CertificadoTest::SetUp() {
    NotasTest::SetUp();
    rtl::SetClockOverride(rtl::EncodeDate(2026, 12, 19) + 10.0 / 24);
    Exec(
        "UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'BARRETOS', UF = 'SP', ENDERECO = 'ROD. BR 364, "
        "KM 2', SIF = '1234', ESTABELECIMENTO_ORIGEM = 'FRIGORIFICO GALVORIM' WHERE "
        "CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET SERIE_CERTIFICADO = '2', GRAUS_CERTIFICADO = '-18', "
        "VIAS_CERTIFICADO = 4, INFORMAR_NUMERO_SIF = 1, IMPRIME_DADOS_CERTIFICADO = 0 WHERE "
        "CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO, MARCA) VALUES (7001, 1, 4501, 'I', 10, "
        "TO_DATE('01/12/2026', 'DD/MM/YYYY'), 'GALVORIM')");
    for (const auto& r : RotinasCertificado())
        ASSERT_NE(reinterpret_cast<void*>(r.rotina), nullptr) << r.nome;
}

void CertificadoTest::TearDown() {
    selecao_.reset();
    dialogo = nullptr;
    rtl::ClearClockOverride();
    NotasTest::TearDown();
}

void CertificadoTest::Nota(int itens, bool comestivel) {
    for (int i = 1; i <= itens; ++i) {
        const std::string n = std::to_string(i);
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "COMESTIVEL, ESPECIE_VOLUME) VALUES (" +
            std::to_string(9000 + i) + ", '" + std::to_string(9000 + i) + "', 'CORTE " + n + "', " +
            (comestivel ? "1" : "0") + ", 'CAIXA')");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, "
            "QUANTIDADE, PESO) VALUES (" +
            std::to_string(70000 + i) + ", 7001, 'CORTE BOVINO ' || LPAD('" + n + "', 2, '0'), " +
            std::to_string(9000 + i) + ", 'KG', 12, 1234.5)");
    }
}

void CertificadoTest::Rotina(int tipo, const std::string& nome) {
    Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET ") +
         (tipo == 0 ? "IMPRIME_GUIA_TRANSITO" : "IMPRIME_CERTIFICADO_INSPECAO") + " = '" + nome +
         "'");
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao& CertificadoTest::Dialogo() {
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 7001);
    selecao_ = std::make_unique<certificado::SelecaoNotas>();
    selecao_->SelecaoCertificados().Open();
    dialogo = ui::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(selecao_.get());
    dialogo->Show();
    return *dialogo;
}

void CertificadoTest::Visualiza(int tipo) {
    if (dialogo == nullptr)
        Dialogo();
    dialogo->rgTipoDocumento.SetItemIndex(tipo);
    Click(dialogo->B_Visualiza);
}

std::vector<std::string> CertificadoTest::Paginas() const {
    std::vector<std::string> paginas;
    for (const textprint::Page& p : dialogo->RDprint1.Pages()) {
        std::string texto;
        for (const std::string& linha : p.Rows())
            texto += linha + "\n";
        paginas.push_back(texto);
    }
    return paginas;
}

}  // namespace velta::test
