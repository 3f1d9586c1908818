// The serial barcode reader of the payment-modality dialog on the demo
// database: a Banco do Brasil slip line written on a pseudo-terminal, read
// by the dialog into the bank's barcode edit and split into the row's
// fields on Enter, against a raw read of the same line from another
// pseudo-terminal in the same run ("raw_ms", "ratio"); target under 5 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

const std::string kLinhaBB = "00192100000000123450000002000000000000001817";

// A raw pseudo-terminal pair: the reader's device and the side it is fed from.
struct TerminalLeitor {
    int mestre = -1, escravo = -1;
    std::string caminho;
    TerminalLeitor() {
        char nome[256] = {};
        if (::openpty(&mestre, &escravo, nome, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        caminho = nome;
        termios t{};
        ::tcgetattr(escravo, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo, TCSANOW, &t);
    }
    ~TerminalLeitor() {
        ::close(mestre);
        ::close(escravo);
    }
    void Envia(const std::string& bytes) const {
        if (::write(mestre, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("pty write failed");
        ::tcdrain(mestre);
    }
};

// The floor: the same line read raw from the device side up to its CR LF.
std::string LeituraBruta(int fd) {
    std::string linha;
    char buffer[128];
    while (linha.size() < 2 || linha.compare(linha.size() - 2, 2, "\r\n") != 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        linha.append(buffer, static_cast<std::size_t>(n));
    }
    return linha;
}

void BM_LeitorCodBarLinha(benchmark::State& state) {
    TerminalLeitor leitor, piso;
    setenv("VELTA_SERIAL_COM7", leitor.caminho.c_str(), 1);
    setenv("ClientName", "PAGAR-BENCH", 1);
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.ExecSQL(
        "INSERT INTO VELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR,"
        " PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR,"
        " PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
        " VALUES (1, 'PAGAR-BENCH', 'S', 'COM7', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
        " CODIGO_BARRA_PADRAO) VALUES (95001, 1, 'Boleto BB', 1)");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR,"
        " CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO)"
        " VALUES (95001, 95001, 1, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10)");
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    db::Query& q = lista->Q_TituloPagar;
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(7801);
    q.Open();
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    double tela = 0, bruta = 0, valor = 0;
    backend.ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        detalhe.PageControl1.ClickTab(&detalhe.TabSheet4);
        backend.ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
            db::Dataset& linha = detalhe.Q_Titulo_Modalidade;
            linha.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(1);
            m.leiaute_pagfor = "CNAB 240";
            m.MostraTabBanco();
            linha.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
            m.AjustaCamposModalidade();
            linha.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(1);
            linha.FieldByName("ID_TIPO_CODBAR").SetAsFloat(95001);
            auto& codigo = m.Controle<ui::Edit>("edtCodBarBB");
            for (auto _ : state) {
                codigo.SetText("");
                auto inicio = Relogio::now();
                leitor.Envia("  " + kLinhaBB + "  \r\n");
                backend.AdvanceClock(60);
                codigo.SetFocus();
                m.PressKey(13);
                tela = Ms(inicio);
                valor = linha.FieldByName("VALOR_DOCUMENTO").AsFloat();
                inicio = Relogio::now();
                piso.Envia("  " + kLinhaBB + "  \r\n");
                const std::string cru = LeituraBruta(piso.escravo);
                bruta = Ms(inicio);
                benchmark::DoNotOptimize(cru);
            }
            backend.ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
            m.B_Sair.Click();
        });
        detalhe.SpeedButton1.Click();
        detalhe.Cancela();
        detalhe.Close();
    });
    lista->B_AlteraClick(&lista->B_Altera);
    state.counters["value"] = valor;
    state.counters["line_ms"] = tela;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? tela / bruta : 0;
    ui::Free(lista);
    ui::App().SetBackend(nullptr);
    unsetenv("VELTA_SERIAL_COM7");
    unsetenv("ClientName");
}
BENCHMARK(BM_LeitorCodBarLinha)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
