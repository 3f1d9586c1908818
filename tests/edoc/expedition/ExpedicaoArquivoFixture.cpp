#include "ExpedicaoArquivoFixture.h"

#include <fstream>
#include <sstream>

#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

namespace velta::test {

const std::vector<std::pair<std::string, std::string>> kCamposTexto = {
    {"DESCRICAO_PRODUTO", "XXXXXXXXXX"}, {"DATA_PRODUCAO", "dd.mm.yy"}, {"LOTE", "XXXXX"},
    {"PESO_LIQUIDO", "0000,00"},         {"QUANTIDADE", "999"},         {"TEXTO_FIXO", "A;B"},
    {"HORA_LEITURA", "hh24:mi"}};

void ExpedicaoArquivoTest::SetUp() {
    KitConsoleTest::SetUp();
    Romaneio(kRomaneio);
    Nota(kNota, kNumeroNota, kRomaneio, "A");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (950, 950, "
        "'ACOUGUE CENTRAL')");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 950, CHAVE_ACESSO = "
        "'35240511222333000181550010000047111100047110' WHERE ID_NOTA_FISCAL = 901");
    Exec("UPDATE VELTA_VEN.PEDIDO SET NUMERO_PEDIDO = 31415 WHERE SEQUENCIAL_PEDIDO = 901");
}

void ExpedicaoArquivoTest::Caixa(int id, const std::string& descricao, const std::string& lote,
                                 const std::string& peso, const std::string& quantidade,
                                 const std::string& dataProducao) {
    const std::string i = std::to_string(id);
    Exec("INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES (" +
         i + ", " + i + ", '" + descricao + "')");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (" +
        i + ", 901, " + i + ")");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, ID_LOTE, NUMERO_CAIXA, DATA_PRODUCAO, "
        "DATA_MOVIMENTACAO) VALUES (" +
        i + ", " + i + ", " + i + ", " + peso + ", " + quantidade + ", '" + lote + "', 'CX" + i +
        "', TO_DATE('" + dataProducao +
        "', 'DD/MM/YYYY'), TO_DATE('06/03/2024 14:35:10', 'DD/MM/YYYY HH24:MI:SS'))");
}

void ExpedicaoArquivoTest::Layout(int id, const std::string& tipo,
                                  const std::vector<std::pair<std::string, std::string>>& campos) {
    const std::string i = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, "
        "FORMATO, TIPO, ATIVO) VALUES (" +
        i + ", 'LAYOUT " + i + "', '" + tipo + "', 'E', 1)");
    int ordem = 0;
    for (const auto& [campo, formato] : campos) {
        ++ordem;
        db::Params p;
        p.CreateParam("CAMPO").SetAsString(campo);
        p.CreateParam("FORMATO").SetAsString(formato);
        p.CreateParam("ORDEM").SetAsInteger(ordem);
        p.CreateParam("LAYOUT").SetAsInteger(id);
        Db().ExecSQL(
            "INSERT INTO VELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
            "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES "
            "(VELTA_VEN.SQ_LAYOUT_EXP_REC_CAMPOS.NEXTVAL, :LAYOUT, :CAMPO, :FORMATO, "
            ":ORDEM)",
            p);
    }
}

std::string ExpedicaoArquivoTest::Gera(int layout) {
    db::Query campos("Q_Campos");
    campos.SQL().SetText(
        "SELECT A.CAMPO, D.DESCRICAO, A.FORMATO FROM VELTA_VEN.V_ARQUIVO_EXPEDICAO A JOIN "
        "VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO WHERE "
        "A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT ORDER BY A.ORDEM");
    campos.ParamByName("ID_LAYOUT").SetAsInteger(layout);
    campos.Open();
    db::Query dados("Q_Dados");
    dados.SQL().SetText(edoc::montarConsultaDadosExpedicao(Db(), campos, campoAtual));
    dados.ParamByName("ID_NOTA_FISCAL").SetAsInteger(kNota);
    dados.Open();
    const std::string tipo = edoc::retornaFormatoLayout(Db(), layout);
    const std::string arquivo = kit.Path() + "/expedicao_" + std::to_string(layout);
    if (tipo == "J")
        edoc::gerarArquivoJsonLayout(Db(), dados, layout, arquivo, campoAtual);
    else if (tipo == "E")
        edoc::gerarArquivoCsvLayout(Db(), dados, layout, arquivo, campoAtual);
    else
        edoc::gerarArquivoLayout(Db(), dados, tipo, layout, arquivo, campoAtual);
    return LeArquivo(arquivo);
}

std::vector<std::string> Linhas(db::Database& base, const std::string& sql) {
    db::Statement s = base.Prepare(sql);
    s.Bind(db::Params());
    std::vector<std::string> r;
    while (s.Step())
        r.push_back(rtl::VarToStr(s.Value(0)));
    s.Reset();
    return r;
}

std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace velta::test
