/*
 * Seeds a test database with one company, its suppliers, entry categories and materials, then
 * drives the import form through the steps a user would take. Prepara builds the form and binds
 * the XML text, Carrega adds the loading, and Categoria types the date and category into the form.
 * The fixture holds one form at a time in form_: the next Prepara replaces it and TearDown frees
 * it. Exec and Scalar reach the database directly, to add rows and to read results.
 */
#include "ImportacaoFixture.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <sstream>

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace velta::test {

// Entities go in before suppliers, because each supplier row points to its entity through
// ID_ENTIDADE; 43001 to 43004 have both rows, 43005 is an entity only. The two categories differ
// in DEVOLUCAO: 0 for the purchase 43001, 1 for the return 43002.
ImportacaoXmlTest::ImportacaoXmlTest() {
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, "
             "INCIDENCIA_TRIB_PIS_COFINS) VALUES (1, 'FRIGORIFICO TESTE', '37148260000119', "
             "'SP', 1)",
             "INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (43001, 43001, 'Alimentos Ltda.', '34128745000152', 'SP')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (43002, 43002, 'Teste Produtos Médicos Ltda - ME', '75335849000115', 'PE')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
             "SIMPLES_NACIONAL) VALUES (43003, 43003, 'UNIMAKE SOLUCOES CORPORATIVAS LTDA', "
             "'06117473000150', 'PR', 1)",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (43004, 43004, 'TRANSPORTADORA DO SUL', '78408960000182', 'RS')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
             "VALUES (43005, 43005, 'OPERADOR MULTIMODAL', '11111111111111', 'SP')",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, "
             "CGC, NATUREZA_ESTABELECIMENTO) VALUES (43001, 43001, 'Alimentos Ltda.', "
             "'34128745000152', 2)",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
             "VALUES (43002, 43002, 'Teste Produtos Médicos', '75335849000115')",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
             "VALUES (43003, 43003, 'UNIMAKE', '06117473000150')",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
             "VALUES (43004, 43004, 'TRANSPORTADORA DO SUL', '78408960000182')",
             "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
             "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, CREDITA_ICMS, CREDITA_IPI) "
             "VALUES (43001, 'COMPRA DE INSUMOS', 0, 1, 0)",
             "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
             "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, NOTA_COMPLEMENTO) "
             "VALUES (43002, 'DEVOLUCAO DE CLIENTE', 1, 0)",
             "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, "
             "ID_CLASSIFICACAO_FISCAL, SITUACAO, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES "
             "(43001, 'QUINOA EM GRAOS', 43001, 'D', 0, 43001)",
             "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO) VALUES "
             "(43002, 'FRETE SOBRE COMPRAS', 'D')",
         })
        Exec(sql);
}

void ImportacaoXmlTest::TearDown() {
    // The form goes first, while the base fixture and the database member still exist.
    if (form_ != nullptr) {
        ui::Free(form_);
        form_ = nullptr;
    }
    UiTest::TearDown();
}

void ImportacaoXmlTest::Exec(const std::string& sql) {
    base_.Db().ExecSQL(sql);
}

// Gives the first column of the first row, or Null when the query has no row. The SQL must need no
// parameters, and the value is taken before Reset ends the run.
rtl::Variant ImportacaoXmlTest::Scalar(const std::string& sql) {
    db::Statement s = base_.Db().Prepare(sql);
    s.Bind(db::Params());
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& ImportacaoXmlTest::Prepara(const std::string& xml,
                                                                     const std::string& especie,
                                                                     bool versaoAnterior) {
    // A reference returned by an earlier call is no longer valid after this.
    if (form_ != nullptr)
        ui::Free(form_);
    // Cleared before the new form is created: if CreateForm throws, TearDown finds null and does
    // not free the old form twice.
    form_ = nullptr;
    if (versaoAnterior) {
        auto* anterior = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = anterior;
        // Works because the V2 form derives from the V3 one, so callers handle both through the
        // same type.
        form_ = anterior;
    } else {
        form_ = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = form_;
    }
    // Company 1 in SP matches the EMPRESA row of the constructor; the members are set before
    // ExecutaWS so that it already finds them.
    form_->CodigoEmpresa = 1;
    form_->UfEmpresa = "SP";
    form_->nEspecie = especie;
    form_->XMLDocument1.SetActive(false);
    form_->XMLDocument1.XML.Clear();
    form_->XMLDocument1.XML.Add(xml);
    form_->ExecutaWS(especie);
    return *form_;
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& ImportacaoXmlTest::Carrega(const std::string& xml,
                                                                     const std::string& especie,
                                                                     bool versaoAnterior) {
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f = Prepara(xml, especie, versaoAnterior);
    f.HabilitaDesabilitaImpostoEntradaAutomatico();
    f.CarregaDadosNotaFiscal();
    return f;
}

void ImportacaoXmlTest::Categoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f,
                                  const std::string& data, const std::string& categoria) {
    if (data.empty())
        f.edt_Data.SetEditValue(rtl::Variant::Null());
    else
        f.edt_Data.SetDate(rtl::StrToDate(data));
    f.edt_CategoriaEntrada.SetText(categoria);
    // The exit handler is called by hand in place of the user leaving the field, once the date and
    // the category text are both in.
    f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
}

}  // namespace velta::test
