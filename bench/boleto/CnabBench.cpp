// 10 000 titles of bank 104 written as a CNAB 240 remittance, and a CNAB 240
// return of 10 000 titles read back.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../support/PastaTemporaria.h"
#include "boleto/engine/qzCobranca.h"
#include "platform/rtl/DateTime.h"

namespace {

constexpr int kTitulos = 10000;

std::string Campo(std::string linha, std::size_t inicio, const std::string& valor) {
    linha.replace(inicio - 1, valor.size(), valor);
    return linha;
}

void BM_Cnab240EscritoELido(benchmark::State& state) {
    const velta::bench::PastaTemporaria temporaria("cnab");
    const std::string& pasta = temporaria.Caminho();
    TqzCobranca remessa;
    remessa.NomeArquivo = pasta + "/CX.REM";
    remessa.LayoutArquivo = TLayoutArquivo::laCNAB240;
    remessa.DataArquivo = velta::rtl::EncodeDate(2025, 6, 1);
    for (int i = 0; i < kTitulos; ++i) {
        TqzTitulo t;
        TqzContaBancaria& c = t.Cedente.ContaBancaria;
        c.Banco.SetCodigo("104");
        c.CodigoAgencia = "1234";
        c.NumeroConta = "99999";
        c.DigitoConta = "9";
        t.Cedente.CodigoCedente = "654321";
        t.Cedente.Nome = "Frigorífico Demonstração Ltda";
        t.NossoNumero = std::to_string(100000 + i);
        t.SeuNumero = "NF" + std::to_string(i);
        t.DataDocumento = velta::rtl::EncodeDate(2025, 6, 1);
        t.DataVencimento = velta::rtl::EncodeDate(2025, 6, 30);
        t.ValorDocumento = Currency::FromCents(10000 + i);
        t.Sacado.Nome = "Açougue São Jorge Ltda";
        t.Sacado.NumeroCPFCGC = "11222333000181";
        t.Sacado.Endereco.Rua = "Rua das Flores";
        t.Sacado.Endereco.Cidade = "Goiânia";
        remessa.Titulos().Add(t);
    }
    // The bank's return of the same titles: one segment T and one U each.
    {
        std::ofstream out(pasta + "/CX.RET", std::ios::binary);
        const std::string branco(240, ' ');
        out << Campo(Campo(Campo(branco, 1, "10400000"), 143, "2"), 73, "FRIGORIFICO") << "\r\n";
        out << Campo(Campo(Campo(branco, 1, "10400011T01"), 184, "00000001"), 192, "01062025")
            << "\r\n";
        for (int i = 0; i < kTitulos; ++i) {
            std::string t = Campo(Campo(branco, 1, "10400013"), 14, "T");
            t = Campo(t, 16, "06");
            t = Campo(t, 47, std::to_string(1000000000 + i));
            t = Campo(t, 74, "30062025");
            t = Campo(t, 82, "000000000010000");
            t = Campo(t, 199, "000000000000250");
            out << t << "\r\n";
            std::string u = Campo(Campo(branco, 1, "10400013"), 14, "U");
            for (std::size_t pos : {18, 33, 48, 63, 108, 123})
                u = Campo(u, pos, "000000000000000");
            u = Campo(u, 146, "01072025");
            out << u << "\r\n";
        }
    }
    TqzCobranca retorno;
    retorno.NomeArquivo = pasta + "/CX.RET";
    // One round before timing: the steady state of a process that has
    // written and read files before.
    remessa.GerarRemessa();
    retorno.LerRetorno();
    for (auto _ : state) {
        remessa.GerarRemessa();
        retorno.LerRetorno();
        benchmark::DoNotOptimize(retorno.Titulos().Count());
    }
    state.counters["titulos"] = retorno.Titulos().Count();
}
BENCHMARK(BM_Cnab240EscritoELido)->Unit(benchmark::kMillisecond);

}  // namespace
