// The items of each bank tab's form-of-entry selector and what each writes.

#include <vector>

#include "payables/RegrasBancoModalidade.h"

namespace velta::payables {

namespace {

using E = Escreve;
using Q = Quando;

Escrita Nulo(const char* c) {
    return {c, E::Nulo};
}
Escrita Vazio(const char* c) {
    return {c, E::Vazio};
}
Escrita Txt(const char* c, const char* v, Q q = Q::Sempre) {
    return {c, E::Texto, v, q};
}
Escrita Num(const char* c, const char* v, Q q = Q::Sempre) {
    return {c, E::Numero, v, q};
}

const std::vector<Escrita> kSemInss = {Nulo("CODIGO_PARAMETRO_PAG_INSS"),
                                       Nulo("ID_PARAMETRO_PAGAMENTO_INSS")};
const std::vector<Escrita> kSemContribuinte = {Nulo("TIPO_CONTRIBUINTE"), Nulo("ID_CONTRIBUINTE")};
const std::vector<Escrita> kSemConta = {
    Nulo("CODIGO_AGENCIA_FORNECEDOR"), Nulo("DIGITO_AGENCIA_FORNECEDOR"),
    Nulo("CONTA_CORRENTE_FORNECEDOR"), Nulo("DIGITO_CONTA_FORNECEDOR")};

std::vector<Escrita> Junta(std::initializer_list<std::vector<Escrita>> partes) {
    std::vector<Escrita> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

std::vector<Escrita> SemBancoConta() {
    return Junta({{Nulo("CODIGO_BANCO_FORNECEDOR"), Nulo("BANCO_CREDITO")}, kSemConta});
}

FormasBanco BradescoPagfor() {
    auto pagina = [](const char* aba, const char* legenda) {
        std::vector<Ajuste> a = {{"PageControl2", Prop::Visivel, "1"}};
        for (const char* p :
             {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"})
            a.push_back({p, Prop::AbaVisivel, std::string_view(p) == aba ? "1" : "0"});
        a.push_back({"PageControl2", Prop::PaginaAtiva, aba});
        if (legenda != nullptr)
            a.push_back({aba, Prop::Legenda, legenda});
        return a;
    };
    auto mais = [](std::vector<Ajuste> a, std::initializer_list<Ajuste> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::initializer_list<Ajuste> doc = {{"AdrockRadioGroup2", Prop::Habilitado, "1"}};
    return {237,
            0,
            "DBComboBox1",
            "Modalidade",
            false,
            false,
            {},
            {
                {"Crédito Conta Corrente",
                 "01",
                 {Vazio("INSTRUCAO"), Txt("TIPO_DOCUMENTO", "05", Q::NovaLinha)},
                 mais(pagina("TabSheet_cc", "Crédito em Conta Corrente"),
                      {{"AdrockRadioGroup5", Prop::Visivel, "1"},
                       {"Label45", Prop::Visivel, "1"},
                       {"DBEdit1", Prop::Editavel, "1"}})},
                {"Cheque OP - Ordem Pagamento",
                 "02",
                 {},
                 mais(pagina("TabSheet_ChequeOp", nullptr), {{"DBEdit1", Prop::Editavel, "0"}})},
                {"DOC - Documento Ordem de Crédito",
                 "03",
                 {},
                 mais(pagina("TabSheet_doc", "DOC - Documento de Ordem de Crédito"), doc)},
                {"Crédito Conta Corrente Real Time",
                 "05",
                 {},
                 mais(pagina("TabSheet_cc", "Crédito em Conta Corrente Real Time"),
                      {{"AdrockRadioGroup5", Prop::Visivel, "0"},
                       {"Label45", Prop::Visivel, "0"},
                       {"DBEdit1", Prop::Editavel, "1"}})},
                {"TED CIP",
                 "07",
                 {Txt("CAMPO_LIVRE", "C", Q::NovaLinha)},
                 mais(pagina("TabSheet_doc", "TED CIP"), doc)},
                {"TED STR", "08", {}, mais(pagina("TabSheet_doc", "TED STR"), doc)},
                {"Título de Terceiro (Boleto Bancário)",
                 "31",
                 {},
                 mais(pagina("TabSheet_terceiro", nullptr), {{"DBEdit1", Prop::Editavel, "0"}})},
                {"Rastreamento de Titulo (DDA)",
                 "30",
                 {},
                 mais(pagina("TabDDA", "Rastreamento de Titulos (DDA)"),
                      {{"Panel14", Prop::VisivelSeOutroBanco, "237"}})},
            }};
}

FormasBanco Hsbc() {
    auto conta = [](const char* legenda, bool agencia, bool contaCorrente) {
        const char* a = agencia ? "1" : "0";
        const char* c = contaCorrente ? "1" : "0";
        return std::vector<Ajuste>{
            {"PageControl3", Prop::Visivel, "1"},  {"TabSheet1", Prop::AbaVisivel, "1"},
            {"TabSheet2", Prop::AbaVisivel, "0"},  {"PageControl3", Prop::PaginaAtiva, "TabSheet1"},
            {"TabSheet1", Prop::Legenda, legenda}, {"DBEdit7", Prop::Editavel, a},
            {"DBEdit9", Prop::Editavel, a},        {"DBEdit8", Prop::Editavel, c},
            {"DBEdit10", Prop::Editavel, c},       {"AdrockDBRadioGroup12", Prop::Editavel, "1"},
            {"Label17", Prop::Visivel, "0"},       {"DBEdit11", Prop::Visivel, "0"},
            {"DBText4", Prop::Visivel, "0"},       {"SpeedButton9", Prop::Visivel, "0"}};
    };
    const Escrita padrao = Num("CODIGO_BANCO_FORNECEDOR", "399", Q::SeVazio);
    auto boleto = [](const char* legenda) {
        return std::vector<Ajuste>{{"PageControl3", Prop::Visivel, "1"},
                                   {"TabSheet1", Prop::AbaVisivel, "0"},
                                   {"TabSheet2", Prop::AbaVisivel, "1"},
                                   {"PageControl3", Prop::PaginaAtiva, "TabSheet2"},
                                   {"TabSheet2", Prop::Legenda, legenda}};
    };
    auto tributo = conta("Arrecadação de Tributos Federeais", false, false);
    tributo.resize(tributo.size() - 4);
    tributo[9] = {"AdrockDBRadioGroup12", Prop::Editavel, "0"};
    for (const char* c : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
        tributo.push_back({c, Prop::Visivel, "1"});
    const std::vector<Escrita> boletos = {Num("TIPO_CONTA", "1"), Txt("FINALIDADE_DOC", "1")};
    return {
        399,
        -1,
        "DBComboBox2",
        "Forma de Lançamento",
        false,
        false,
        {},
        {
            {"Crédito Conta Corrente", "01",
             Junta({kSemInss, {Num("TIPO_CONTA", "1", Q::NovaLinha), padrao}}),
             conta("Crédito em Conta Corrente", true, true)},
            {"Crédito Administrativo", "02", Junta({kSemInss, {padrao}}),
             conta("Crédito Administrativo", true, false)},
            {"DOC - Documento de Crédito", "03", kSemInss,
             conta("DOC - Documento de Ordem de Crédito", true, true)},
            {"Crédito em Conta Poupança", "05", Junta({kSemInss, {Num("TIPO_CONTA", "2"), padrao}}),
             conta("Crédito em Conta Poupança", false, true)},
            {"Emissão de Cheque Salário", "07", Junta({kSemInss, {padrao}}),
             conta("Emissão de Cheque Salário", false, false)},
            {"Arrecadação de Tributos Federais",
             "34",
             {Txt("FINALIDADE_DOC", "95"), padrao},
             tributo},
            {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30",
             Junta({boletos, {padrao}}),
             boleto("Liquidação de Títulos em Carteira de Cobrança no HSBC")},
            {"Liquidação de Títulos em Carteira em outros Bancos", "31",
             Junta({boletos, {{"CODIGO_BANCO_FORNECEDOR", E::Nulo, nullptr, Q::SeIgual, "399"}}}),
             boleto("Liquidação de Títulos em Carteira de Cobrança em outros Bancos")},
            {" ", nullptr},
        }};
}

FormasBanco BancoDoBrasil() {
    const Q n = Q::NovaLinha;
    return {
        1,
        -1,
        "dbFormaLancamento",
        "Forma de Lançamento",
        true,
        true,
        Junta({kSemInss, {Txt("TIPO_PESSOA_FAVORECIDO", "F", n), Txt("FINALIDADE_DOC", "20", n)}}),
        {
            {"Crédito em Conta Corrente", "01",
             Junta({{Num("CODIGO_BANCO_FORNECEDOR", "1")}, kSemContribuinte})},
            {"Crédito Administrativo", "02",
             Junta({{Vazio("CONTA_CORRENTE_FORNECEDOR"), Vazio("DIGITO_CONTA_FORNECEDOR")},
                    kSemContribuinte})},
            {"DOC/TED - Documento de Crédito", "03", kSemContribuinte},
            {"Cartão Salário", "04", Junta({{Txt("FINALIDADE_DOC", "30")}, kSemContribuinte})},
            {"Crédito em Conta Poupança", "05", {Txt("FINALIDADE_DOC", "20", n)}},
            {"OP à disposição", "10", SemBancoConta()},
            {"Liquidação de Títulos do próprio Banco", "30", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Pagamento de Títulos de outros Bancos", "31", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Pagamento de Contas e Tributos com Código de Barras",
             "11",
             {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - DARF Normal", "16", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - GPS (Guia da Previdência Social)", "17", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - DARF Simples",
             "18",
             {Txt("FINALIDADE_DOC", "98", n), Txt("CODIGO_RECEITA_TRIBUTO", "6106", n),
              Num("VALOR_RECEITA_BRUTA_ACUMULADA", "0", n)}},
            {"Tributo - DARJ", "21", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - GARE-SP ICMS", "22", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - GARE-SP DR", "23", {Txt("FINALIDADE_DOC", "98", n)}},
            {"Tributo - GARE-SP ITCMD", "24", {Txt("FINALIDADE_DOC", "98", n)}},
        }};
}

FormasBanco Real() {
    const Q n = Q::NovaLinha;
    const std::vector<Escrita> semFavorecido = {Vazio("RAZAO_SOCIAL_FAVORECIDO"),
                                                Vazio("TIPO_PESSOA_FAVORECIDO")};
    auto tributo = [&](std::vector<Escrita> e) { return Junta({e, semFavorecido}); };
    return {
        356,
        -1,
        "dbFormaLancamentoReal",
        "Forma de Lançamento",
        false,
        true,
        Junta({kSemInss,
               {Txt("TIPO_PESSOA_FAVORECIDO", "F", n), Num("TIPO_CONTRIBUINTE", "2", n),
                Txt("FINALIDADE_DOC", "20", n)}}),
        {
            {"Crédito em Conta Corrente", "01",
             Junta({{Num("CODIGO_BANCO_FORNECEDOR", "356")}, kSemContribuinte})},
            {"Cheque Pagamento / Administrativo", "02",
             Junta({{Vazio("CONTA_CORRENTE_FORNECEDOR"), Vazio("DIGITO_CONTA_FORNECEDOR")},
                    kSemContribuinte})},
            {"DOC / TED", "03", kSemContribuinte},
            {"Recibo (OP à Disposição)", "10",
             Junta({{Num("CODIGO_BANCO_FORNECEDOR", "356"), Vazio("CONTA_CORRENTE_FORNECEDOR"),
                     Vazio("DIGITO_CONTA_FORNECEDOR")},
                    kSemContribuinte})},
            {"Pagamento de Contas e Tributos com Código de Barras",
             "11",
             {Txt("FINALIDADE_DOC", "22", n), Txt("FINALIDADE_DOC", "98", Q::NovaLinhaSemFGTS)}},
            {"Tributo - DARF Normal", "16", tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - GPS (Guia da Previdência Social)", "17",
             tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - DARF Simples", "18",
             tributo({Txt("FINALIDADE_DOC", "22", n), Txt("CODIGO_RECEITA_TRIBUTO", "6106", n),
                      Num("VALOR_RECEITA_BRUTA_ACUMULADA", "0", n)})},
            {"Pagamento com Autenticação", "20", tributo({})},
            {"Tributo - GARE SP ICMS", "22", tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - GARE SP DR", "23", tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - GARE SP ITCMD", "24", tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - IPVA SP", "25", tributo({Txt("FINALIDADE_DOC", "22", n)})},
            {"Tributo - Licenciamento SP", "26", tributo({Txt("FINALIDADE_DOC", "22")})},
            {"Tributo - DPVAT SP", "27",
             tributo({Txt("FINALIDADE_DOC", "22"), Txt("NUMERO_PARCELA_NOTIFICACAO", "5")})},
            {"Liquidação de Títulos do Próprio Banco", "30", {Txt("FINALIDADE_DOC", "98")}},
            {"Pagamento de Títulos de Outros Bancos", "31",
             Junta({{Txt("FINALIDADE_DOC", "98")}, kSemContribuinte})},
            {"TED - Outra Titularidade", "41", kSemContribuinte},
            {"TED - Mesma Titularidade", "43", kSemContribuinte},
        }};
}

FormasBanco Unibanco() {
    const Q n = Q::NovaLinha;
    const Escrita banco = Num("CODIGO_BANCO_FORNECEDOR", "409");
    const std::vector<Escrita> tributo = {Num("TIPO_CONTRIBUINTE", "1"),
                                          Txt("FINALIDADE_DOC", "6")};
    return {
        409,
        -1,
        "dbFormaLancamentoUnb",
        "Forma de Lançamento",
        false,
        true,
        Junta(
            {kSemInss, {Txt("TIPO_PESSOA_FAVORECIDO", "F", n), Txt("CODIGO_COMPENSACAO", "5", n)}}),
        {
            {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01",
             Junta({kSemContribuinte, {Txt("FINALIDADE_DOC", "2", n)}})},
            {"Crédito em Conta Corrente do Unibanco", "02",
             Junta({kSemContribuinte,
                    {Txt("FINALIDADE_DOC", "2", n), Txt("CODIGO_COMPENSACAO", "5", n), banco}})},
            {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
             Junta({kSemContribuinte, {Vazio("FINALIDADE_DOC"), banco}})},
            {"Ordem Pagamento/Cheque Administrativo", "04",
             Junta({kSemContribuinte, {banco, Txt("FINALIDADE_DOC", "7", n)}})},
            {"Liquidação de Títulos do Próprio Banco", "30", kSemContribuinte},
            {"Pagamento de Títulos de Outros Bancos", "31",
             Junta({kSemContribuinte, {Txt("FINALIDADE_DOC", "9")}})},
            {"Tributo - DARF Simples", "05",
             Junta({tributo, {Txt("CODIGO_RECEITA_TRIBUTO", "6106", n)}})},
            {"Tributo - DARF Normal", "06", tributo},
            {"Tributo - GPS (Guia da Previdência Social)", "07", tributo},
        }};
}

FormasBanco Citibank() {
    return {
        745,
        -1,
        "dbFormaLancamentoCtb",
        "Forma de Lançamento",
        false,
        true,
        Junta({kSemInss,
               {Nulo("FINALIDADE_DOC"), Nulo("CODIGO_COMPENSACAO"),
                Txt("TIPO_PESSOA_FAVORECIDO", "F", Q::NovaLinha)}}),
        {
            {"DOC COMPE", "071", {Nulo("CODIGO_FILIAL")}},
            {"Transf. de fundos de uma conta Citibank para outra conta Citibank",
             "072",
             {Nulo("CODIGO_FILIAL")}},
            {"Cheque administrativo", "073"},
            {"Pagamento de título bancário (Ficha de Compensação)", "081", {Nulo("CODIGO_FILIAL")}},
            {"TED (novo)", "083", {Nulo("CODIGO_FILIAL")}},
        }};
}

FormasBanco Itau() {
    const Q n = Q::NovaLinha;
    const std::vector<Ajuste> credito = {{"TabCreditoCCItau", Prop::AbaVisivel, "1"}};
    const std::vector<Ajuste> pix = {{"pgFormaLancItau", Prop::PaginaAtiva, "tbPIX"},
                                     {"cxDBRG_itau_pix", Prop::Item, "2"},
                                     {"TabCreditoCCItau", Prop::AbaVisivel, "0"}};
    auto item = [&](const char* texto, const char* codigo, std::vector<Escrita> e = {}) {
        return ItemForma{texto, codigo, std::move(e), credito};
    };
    FormasBanco f{341,
                  -1,
                  "dbFormaLancamentoItau",
                  "Forma de Lançamento",
                  false,
                  true,
                  {Txt("TIPO_PESSOA_FAVORECIDO", "F", n), Num("TIPO_CONTRIBUINTE", "2", n),
                   Txt("FINALIDADE_DOC", "20", n)},
                  {
                      item("CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"),
                      item("CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kSemConta),
                      item("DOC \"C\"", "03"),
                      item("CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"),
                      item("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"),
                      item("DOC \"D\"", "07"),
                      item("ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kSemConta),
                      item("PAGAMENTO DE CONCESSIONÁRIAS", "13"),
                      item("DARF NORMAL", "16"),
                      item("GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"),
                      item("DARF SIMPLES", "18"),
                      item("IPTU", "19"),
                      item("GARE - SP ICMS", "22"),
                      item("IPVA", "25"),
                      item("DPVAT", "27"),
                      item("GR-PR - COM CÓDIGO DE BARRAS", "28"),
                      item("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"),
                      item("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"),
                      item("TED - OUTRO TITULAR", "41"),
                      item("TED - MESMO TITULAR", "43"),
                      item("CARTÃO SALÁRIO", "60"),
                      {"PIX TRANSFERÊNCIA", "45", Junta({SemBancoConta(), {Nulo("PIX_QRCODE")}}),
                       pix, ChaveFornecedor},
                      {"PIX QR-CODE", "47",
                       Junta({SemBancoConta(), {Nulo("TIPO_CHAVE"), Nulo("CHAVE_PIX")}}), pix},
                  },
                  true};
    return f;
}

FormasBanco Santander() {
    return {33,
            -1,
            "dbFormaLancamentoSantander",
            "Forma de Lançamento",
            false,
            true,
            Junta({kSemInss, {Txt("FINALIDADE_DOC", "20", Q::NovaLinha)}}),
            {
                {"Crédito em Conta Corrente",
                 "01",
                 {Txt("CODIGO_COMPENSACAO", "000")},
                 {},
                 ObservacaoPagfor | SantanderContaCorrente},
                {"Transferências para outros bancos (DOC, TED CIP e TED STR)",
                 "03",
                 {Txt("CODIGO_COMPENSACAO", "700")},
                 {},
                 ObservacaoPagfor},
                {"Crédito em Conta Poupança", "05", {}, {}, ObservacaoPagfor},
                {"Ordem de Pagamento/Recibo", "10", kSemConta, {}, ObservacaoPagfor},
                {"Pagamento de Contas e Tributos com Código de Barras", "11"},
                {"Tributo - DARF Normal", "16"},
                {"Tributo - GPS (Guia da Previdência Social)", "17"},
                {"Tributo - DARF Simples", "18"},
                {"Caixa \"Autenticação\"", "20", {}, {}, ObservacaoPagfor},
                {"Tributo - GARE SP ICMS", "22"},
                {"Tributo - GARE SP DR", "23"},
                {"Tributo - GARE SP ITCMD", "24"},
                {"Tributo - IPVA SP, RS e MG", "25"},
                {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
                {"Tributo - DPVAT SP, RS e MG", "27"},
                {"Liquidação de Títulos do Próprio Banco", "30"},
                {"Liquidação de Títulos outros Bancos", "31"},
                {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
            }};
}

FormasBanco BradescoCnab240() {
    const Q n = Q::NovaLinha;
    const std::vector<Ajuste> pix = {{"pgFormaLancBradesco", Prop::PaginaAtiva, "TabPix"}};
    return {237,
            1,
            "DBCBFormaLancamentoBradesco",
            "Forma de Lançamento",
            false,
            true,
            {Txt("TIPO_PESSOA_FAVORECIDO", "F", n), Num("TIPO_CONTRIBUINTE", "2", n),
             Txt("FINALIDADE_DOC", "01", n)},
            {
                {"Cadastro de favorecidos \t", "99"},
                {"Cartão Salário\t", "04"},
                {"Cheque Pagamento / Administrativo\t", "02", kSemConta},
                {"Crédito em Conta Corrente\t", "01"},
                {"Crédito em Conta Poupança\t", "05"},
                {"Débito em Conta Corrente\t", "50"},
                {"Depósito Judicial em Conta Corrente\t", "71"},
                {"Depósito Judicial em Poupança\t", "72"},
                {"DOC/TED\t", "03"},
                {"Extrato de Conta Corrente\t", "40"},
                {"Extrato de Conta Investimento\t", "73"},
                {"Extrato para Gestão de Caixa\t", "70"},
                {"Liquidação de Títulos do Próprio Banco", "30"},
                {"OP à Disposição\t", "10"},
                {"Pagamento com Autenticação\t", "20"},
                {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
                {"Pagamento de Títulos de Outros Bancos", "31"},
                {"Pix QR-CODE", "47",
                 Junta({SemBancoConta(), {Nulo("TIPO_CHAVE"), Nulo("CHAVE_PIX")}}), pix},
                {"Pix Transferência", "45", Junta({SemBancoConta(), {Nulo("PIX_QRCODE")}}), pix,
                 ChaveFornecedor},
                {"TED - Mesma Titularidade \t", "43"},
                {"TED - Outra Titularidade \t", "41"},
                {"TED para Transferência de Conta Investimento\t", "44"},
                {"Tributo - DARF Normal\t", "16"},
                {"Tributo - DARF Simples\t", "18"},
                {"Tributo - DARJ\t", "21"},
                {"Tributo - DPVAT\t", "27"},
                {"Tributo - GARE-SP DR\t", "23"},
                {"Tributo - GARE-SP ICMS\t", "22"},
                {"Tributo - GARE-SP ITCMD\t", "24"},
                {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
                {"Tributo - IPTU - Prefeituras\t", "19"},
                {"Tributo - IPVA\t", "25"},
                {"Tributo - Licenciamento\t", "26"},
            },
            true};
}

}  // namespace

const std::vector<FormasBanco>& TabelasFormasBanco() {
    static const std::vector<FormasBanco> tabelas = {
        BradescoPagfor(), Hsbc(), BancoDoBrasil(), Real(),           Unibanco(),
        Citibank(),       Itau(), Santander(),     BradescoCnab240()};
    return tabelas;
}

}  // namespace velta::payables
