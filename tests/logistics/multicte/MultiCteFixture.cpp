#include "MultiCteFixture.h"

#include <gtest/gtest.h>

#include "peers/transport/EmissorCTe.h"
#include "platform/ui/Application.h"

namespace velta::test {

void MultiCteTest::SetUp() {
    peer.Start();
    Empresa(1, "Galvorim Carnes", "FRIG",
            "ATIVAR_INTEGRACAO_MULTI_CTE = 1, ID_INTEGRACAO_API_MULTI_CTE = 9001, "
            "CODIGO_FILIAL_INTEG_MULTI_CTE = 12, DESABILITAR_PESAGEM_BALANCAO = 1");
    Exec(
        "UPDATE VELTA_FIS.EMPRESA SET CGC = '12345678000195', ENDERECO = 'Rua das Palmeiras', "
        "NUMERO = '120', BAIRRO = 'Centro', CIDADE = 'Jundiaí', CEP = '13201000', "
        "NOME_FANTASIA = 'GALVORIM', TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '407001122110' "
        "WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'Jundiaí', 'SP', '3525904')");
    Exec(
        "INSERT INTO VELTA_FIN.CEP (CEP, CIDADE, UF, CODIGO_CIDADE) "
        "VALUES ('13201000', 'Jundiaí', 'SP', 1)");
    Exec(
        "INSERT INTO VELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES "
        "(9001, 'MultiCTe', '" +
        peer.Url() + "', '" + kToken + "')");
    int recurso = 9001;
    for (const char* nome :
         {"AdicionarCarga", "EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga",
          "BuscarMDFesPorCarga", "SolicitarCancelamentoDaCarga",
          "ConsultarDetalhesCancelamentoDaCarga"})
        Exec(
            "INSERT INTO VELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
            "ID_INTEGRACAO_API, NOME_RECURSO) VALUES (" +
            std::to_string(recurso++) + ", 9001, '" + nome + "')");

    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, FANTASIA, CEP) VALUES "
        "(50, 'Transportes Rápido Sul', '44555666000181', 'RAPIDO SUL', '13201000')");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, "
        "ID_ENTIDADE, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, RNTRC, LIBERACAO_PAGAMENTO, "
        "INSCRICAO_ESTADUAL, UF_PLACA) VALUES (5, 'Transportes Rápido Sul', '44555666000181', 50, "
        "'Av. Brasil', '900', 'Distrito', 'Jundiaí', '13201000', '12345678', 1, '407009988776', "
        "'SP')");
    Exec(
        "INSERT INTO VELTA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, DESCRICAO, "
        "CODIGO_INTEGRACAO_MULTICTE) VALUES (1, 'VENDA DE CARNES', 'VENDA')");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES "
        "(60, 'João Motorista', '12345678909')");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES "
        "(70, 'João Motorista', 60)");
    Exec("INSERT INTO VELTA_FRO.TIPO_FROTA (CODIGO_TIPO_FROTA, DESCRICAO) VALUES (10, 'CAVALO')");
    Exec(
        "INSERT INTO VELTA_FRO.TIPO_FROTA (CODIGO_TIPO_FROTA, DESCRICAO) VALUES (21, "
        "'CARRETA 1')");
    Exec(
        "INSERT INTO VELTA_FRO.TIPO_FROTA (CODIGO_TIPO_FROTA, DESCRICAO) VALUES (22, "
        "'CARRETA 2')");
    struct V {
        int codigo;
        const char* placa;
        int tipo;
        const char* rodado;
        const char* carroceria;
    };
    for (const V& v : {V{1, "BRA-2E19", 10, "03", "05"}, V{2, "CAR 1A23", 21, "06", "02"},
                       V{3, "CAR4B56", 22, "06", "02"}})
        Exec(
            "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, NUMERO_PLACA, "
            "CODIGO_TIPO_FROTA, TIPO_RODADO, TIPO_CARROCERIA, CAPACIDADE_CARGA, UF_PLACA, "
            "RNTRC, RENAVAM) VALUES (" +
            std::to_string(v.codigo) + ", '" + v.placa + "', '" + v.placa + "', " +
            std::to_string(v.tipo) + ", '" + v.rodado + "', '" + v.carroceria +
            "', 27000, 'SP', '12345678', '0099887766" + std::to_string(v.codigo) + "')");

    Romaneio(kRomaneio,
             "SEQUENCIAL_TRANSPORTADORA = 5, PLACA_VEICULO = 'BRA2E19', UF_PLACA = 'SP', "
             "PLACA_CARRETA = 'CAR1A23', PLACA_CARRETA2 = 'CAR4B56', NUMERO_LACRE = 'L1', "
             "CODIGO_MOTORISTA = 70, ID_TIPO_OPERACAO_TRANSP = 1, TIPO_TRANSPORTE = 'TE', "
             "KM_INICIAL = 1000, KM_FINAL = 1062");
    Exec("INSERT INTO VELTA_MAT.GRUPO (CODIGO_GRUPO, NOME) VALUES (3, 'CORTES BOVINOS')");
    Exec(
        "INSERT INTO VELTA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, "
        "'Resfriado')");
    Exec(
        "INSERT INTO VELTA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, "
        "'Congelado')");
    for (int m : {10, 11}) {
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, PESO_LIQUIDO, "
            "PESO_BRUTO, CODIGO_GRUPO) VALUES (" +
            std::to_string(m) + ", 'M', 1, 1.05, 3)");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_PRODUTO, "
            "DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (" +
            std::to_string(m) + ", " + std::to_string(m) + ", '" + std::to_string(m) + "', '" +
            (m == 10 ? "CONTRA FILE" : "PICANHA") + "', " + (m == 10 ? "1" : "2") + ")");
    }
    // Two orders, each with one authorised invoice (the second a foreign
    // client, the first with two products).
    for (int i : {1, 2}) {
        const int id = 3000 + i;
        const std::string n = std::to_string(id);
        Pedido(id, kRomaneio, "F", "ORDEM_CARREGAMENTO = " + std::to_string(i));
        Nota(id, id, kRomaneio, "I");
        Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (" + n +
             ", 'Cliente " + n + "', '1122233300018" + std::to_string(i) + "')");
        Exec(std::string("UPDATE VELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = ") + n +
             ", CODIGO_ENTIDADE_DEST = " + n + ", NOME_DEST = '" +
             (i == 1 ? "Açougue Bom Corte & Filhos" : "Carnicería del Sur") +
             "', CNPJ_CPF_DEST = '1122233300018" + std::to_string(i) + "', TIPO_DEST = '" +
             (i == 1 ? "J" : "E") +
             "', INSCRICAO_ESTADUAL_DEST = '110042490114', LOGRADOURO_DEST = ' Rua Um ', "
             "NUMERO_DEST = '10', BAIRRO_DEST = 'Centro', CEP_DEST = '13010000', "
             "CODIGO_MUNICIPIO_DEST = '3509502', MUNICIPIO_DEST = 'Campinas', VALOR_TOTAL = 47880, "
             "ARQUIVO_NFE = '<nfeProc versao=\"4.00\"><NFe><infNFe><nNF>" +
             n +
             "</nNF><xNome>Açougue São João</xNome></infNFe></NFe></nfeProc>' "
             "WHERE ID_NOTA_FISCAL = " +
             n);
        Exec(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET PESO_BRUTO = 1250.5, PESO_LIQUIDO = 1200.125 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = " +
            n);
        for (int m = 10; m <= (i == 1 ? 11 : 10); ++m)
            Exec(
                "INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, "
                "SEQUENCIAL_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) "
                "VALUES (" +
                std::to_string(id * 10 + m) + ", " + n + ", " + std::to_string(m) + ", '" +
                (m == 10 ? "CONTRA FILE" : "PICANHA") + "', 'KG', 600, 39.9)");
    }
}

void MultiCteTest::TearDown() {
    if (multiCte != nullptr) {
        ui::Free(multiCte);
        multiCte = nullptr;
    }
    ConsoleTest::TearDown();
    peer.Stop();
}

TF_MultiCTe& MultiCteTest::AbreMultiCte() {
    multiCte = ui::App().CreateForm<TF_MultiCTe>();
    multiCte->DefineRomaneio(kRomaneio);
    multiCte->Show();
    return *multiCte;
}

std::string MultiCteTest::Progresso() const {
    std::string texto;
    for (const ui::RichLine& l : multiCte->RichProgresso.RichLines())
        texto += l.Text + "\n";
    return texto;
}

std::string MultiCteTest::Pdf(const std::string& texto) {
    return peers::PdfSimples(texto);
}

}  // namespace velta::test
