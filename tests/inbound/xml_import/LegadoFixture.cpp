/*
 * Prepares the legacy import form for tests: it reads golden documents, alters and signs them,
 * seeds the lookup rows and DE-PARA pairs, and opens the form on the result. The usual path is
 * DocumentoLegado for the text, Abre to bind and show it, Categoria to map the lines, then Grava
 * to save and Conta to count rows. The form in legado_ points to origem_; the fixture holds both
 * and frees the form first.
 */
#include "LegadoFixture.h"

#include <fstream>
#include <sstream>

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace velta::test {

std::string DocumentoLegado(const std::string& nome,
                            std::initializer_list<std::pair<std::string, std::string>> troca,
                            bool assina) {
    // Read as binary so the bytes stay as stored; a file that cannot be opened gives an empty text
    // here, not an error.
    std::ifstream arquivo(std::string(VELTA_XML_IMPORT_GOLDEN) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << arquivo.rdbuf();
    std::string texto = s.str();
    // Pairs run in order, each over the result of the one before. The search resumes after the
    // inserted text, so replacing "10" by "100" goes on three characters later and does not match
    // itself again. `de` must not be empty, or the loop would never end.
    for (const auto& [de, para] : troca)
        for (std::size_t p = texto.find(de); p != std::string::npos;
             p = texto.find(de, p + para.size()))
            texto.replace(p, de.size(), para);
    if (!assina)
        return texto;
    // Signing comes after the replacements, since a change to signed content would break the
    // signature. A text with a cteProc element is signed over infCte, any other over infNFe.
    const bool cte = texto.find("<cteProc") != std::string::npos;
    return Assinador().Assina(texto, cte ? "infCte" : "infNFe");
}

LegadoTest::LegadoTest() {
    origem_.codEmpresa = 1;
    // The UPDATEs need rows that the base constructors have already inserted; with no matching row
    // they would change nothing and raise no SQL error.
    for (const char* sql : {
             "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 1",
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'KG', "
             "CODIGO_ALMOXARIFADO = 43001, APLICACAO_DIRETA = 0 WHERE CODIGO_MATERIAL = 43001",
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'UN', "
             "CODIGO_ALMOXARIFADO = 44001 WHERE CODIGO_MATERIAL = 43002",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, "
             "CODIGO_EMPRESA) VALUES (43001, 'GRAOS', 1)",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES "
             "(43001, 43001)",
             "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES "
             "(43001, 'KG', 1, 1)",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES "
             "(43002, 44001)",
             "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
             "TIPO_NATUREZA) VALUES ('1102', 'COMPRA NO ESTADO', 'E', 'DE')",
             "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, "
             "TIPO_NATUREZA) VALUES ('2353', 'FRETE DE OUTRO ESTADO', 'E', 'FE')",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA', 1)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'ISENTA', 2)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
             "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'ENTRADA COM CREDITO', 'E', 1)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
             "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('049', 'OUTRAS ENTRADAS', 'E', 2)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, "
             "DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES "
             "('50', 'CREDITO', 'E', 1, 0)",
             "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, "
             "DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES "
             "('73', 'ALIQUOTA ZERO', 'E', 1, 1)",
             "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
             "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES "
             "(46001, 43001, 43001, 'QN-01')",
             "INSERT INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
             "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES "
             "(46002, 43001, 44001, 'SAL-9')",
         })
        Exec(sql);
    // One counter gives the keys of all four DE-PARA tables: the two CFOP pairs take 46001 and
    // 46002, the ICMS pairs 46003 to 46006, and so on up to 46010.
    int id = 46001;
    const auto par = [&](const char* tabela, const char* chave, const char* de, const char* para,
                         const char* valorDe, const char* valorPara) {
        // The values go into the SQL as they are, so they must hold no quote.
        Exec(std::string("INSERT INTO VELTA_MAT.") + tabela + " (" + chave +
             ", SEQUENCIAL_CATEGORIA_ENTRADA, " + de + ", " + para + ") VALUES (" +
             std::to_string(id++) + ", 43001, '" + valorDe + "', '" + valorPara + "')");
    };
    par("DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
        "CODIGO_NATUREZA_OPERACAO_PARA", "5102", "1102");
    par("DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
        "CODIGO_NATUREZA_OPERACAO_PARA", "6353", "2353");
    // Sources may share a target: 040 and 102 both become 040. The two-digit "00" needs a pair of
    // its own beside "000", as the codes are stored as text.
    for (const auto& [de, para] : {std::pair{"000", "000"}, std::pair{"040", "040"},
                                   std::pair{"102", "040"}, std::pair{"00", "000"}})
        par("DEPARA_SITUACAO_TRIBUTARIA", "ID_DEPARA_ST", "CODIGO_ST_DE", "CODIGO_ST_PARA", de,
            para);
    for (const auto& [de, para] : {std::pair{"050", "000"}, std::pair{"053", "049"}})
        par("DEPARA_SITUACAO_TRIBUTARIA_IPI", "ID_DEPARA_ST_IPI", "CODIGO_SITUACAO_IPI_DE",
            "CODIGO_SITUACAO_IPI_PARA", de, para);
    // 06 goes to 73, the code seeded with TRIBUTADO_ALIQUOTA_ZERO 1, while 02 goes to the ordinary
    // credit code 50.
    for (const auto& [de, para] : {std::pair{"02", "50"}, std::pair{"06", "73"}})
        par("DEPARA_ST_PIS_COFINS", "ID_DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE",
            "CODIGO_ST_PIS_COFINS_PARA", de, para);
}

void LegadoTest::TearDown() {
    if (legado_ != nullptr) {
        ui::Free(legado_);
        legado_ = nullptr;
    }
    VinculosTest::TearDown();
}

TF_Nota_Entrada_DE_PARA_Produtos& LegadoTest::Abre(const std::string& xml, bool cte) {
    if (legado_ != nullptr)
        ui::Free(legado_);
    legado_ = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>();
    F_Nota_Entrada_DE_PARA_Produtos = legado_;
    // `cte` has to agree with the text passed in, because nothing here derives the document type
    // from the XML.
    origem_.TipoDocumento = cte ? 1 : 0;
    legado_->Origem = &origem_;
    legado_->XMLDocument1.SetActive(false);
    legado_->XMLDocument1.XML.Clear();
    legado_->XMLDocument1.XML.Add(xml);
    legado_->ExecutaWS();
    // Called by hand in place of the window's show event, and only after ExecutaWS has bound the
    // text.
    legado_->FormShow(legado_);
    return *legado_;
}

void LegadoTest::Categoria(TF_Nota_Entrada_DE_PARA_Produtos& f, const std::string& data,
                           const std::string& categoria) {
    if (data.empty())
        f.edt_Data.SetEditValue(rtl::Variant::Null());
    else
        f.edt_Data.SetDate(rtl::StrToDate(data));
    f.edt_CategoriaEntrada.SetText(categoria);
    f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
}

TF_Nota_Entrada_DE_PARA_Produtos& LegadoTest::NfeLegadaMapeada() {
    auto& f = Abre(DocumentoLegado("nfe_v2.00.xml"));
    Categoria(f, "20/03/2012", "43001");
    return f;
}

std::string LegadoTest::Grava(TF_Nota_Entrada_DE_PARA_Produtos& f) {
    // EAbort is caught before the general case, so a silent end gives "Abort" and not its own
    // text. The empty string stands for success.
    try {
        f.B_GravaClick(&f.B_Grava);
    } catch (const rtl::EAbort&) {
        return "Abort";
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

int LegadoTest::Conta(const std::string& sql) {
    return static_cast<int>(Scalar(sql).AsFloat());
}

db::MemTable& LegadoTest::LinhaLegada(TF_Nota_Entrada_DE_PARA_Produtos& f, const std::string& campo,
                                      const std::string& valor) {
    // Locate moves the cursor of the form's own table, so a second call also moves the line seen
    // through the first reference. A failed search is reported, but the test goes on without the
    // wanted line.
    EXPECT_TRUE(f.RxMemoryData.Locate(campo, rtl::Variant(valor))) << campo << "=" << valor;
    return f.RxMemoryData;
}

}  // namespace velta::test
