/*
 * Runs the chosen notes as one job: the layout's callback draws numbers with ProximoNumero and
 * queues its writes with Grava while it prints. Entrega packs that queue into a Numeracao, from
 * which the writes are carried out in the order they were queued. A layout must therefore leave
 * its own writes to Grava.
 */
#include "printing/nota_saida_camdex/TrabalhoUnico.h"

#include <algorithm>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"

namespace velta::printing {

double NumeracaoDoTrabalho::ProximoNumero(double empresa, bool seisZeros) {
    double numero = ProximoNumeroFormulario(base_, empresa);
    // Earlier numbers of the run are not stored yet, so the table lookup alone would repeat them:
    // after 1500 the next is 1501.
    if (const auto anterior = ultimos_.find(empresa); anterior != ultimos_.end())
        numero = std::max(numero, anterior->second + 1);
    if (seisZeros)
        numero = SaltaSeisZeros(numero);
    // Remembered after the skip, so the next draw goes on from the number in fact used.
    ultimos_[empresa] = numero;
    return numero;
}

void NumeracaoDoTrabalho::Grava(double numero, std::function<void()> grava) {
    gravacoes_.emplace_back(numero, std::move(grava));
}

void NumeracaoDoTrabalho::ExecutaSemCommit(const std::string& texto, db::Params& parametros) {
    base_.ExecSQL(SubstituiTexto(texto, "COMMIT;", ""), parametros);
}

Numeracao NumeracaoDoTrabalho::Entrega() const {
    Numeracao numeracao;
    for (const auto& g : gravacoes_)
        numeracao.formularios +=
            (numeracao.formularios.empty() ? "notas " : ", ") + rtl::FormatFloat("000000", g.first);
    // The closure keeps this object's address, so the object must outlive the Numeracao.
    if (!gravacoes_.empty())
        numeracao.grava = [this] {
            for (const auto& g : gravacoes_)
                g.second();
        };
    return numeracao;
}

TrabalhoUnico::TrabalhoUnico(TF_Nota_Faturada& tela, textprint::TextPrinter& rd, db::Database& base)
    : NumeracaoDoTrabalho(base), f_(tela), rd_(rd), transacao_(base) {}

bool TrabalhoUnico::Imprime(db::Query& notas, const std::function<void()>& nota) {
    const double digitado = f_.numero_nota_inicial;
    try {
        bool primeira = true;
        for (notas.First(); !notas.Eof(); notas.Next(), primeira = false) {
            if (!primeira)
                rd_.Novapagina();
            nota();
        }
        notas.Close();
    } catch (...) {
        // The callback may have moved the typed number, so it is put back along with the rollback.
        transacao_.Desfaz();
        rd_.Discard();
        f_.numero_nota_inicial = digitado;
        throw;
    }
    Numeracao numeracao = Entrega();
    // Once stored, the typed number stays where the run left it.
    bool gravado = false;
    // Tells a failure before the storing from one after it.
    numeracao.gravado = [&gravado] { gravado = true; };
    try {
        const bool liberado = EntregaNumerada(rd_, transacao_, numeracao);
        if (!gravado)
            f_.numero_nota_inicial = digitado;
        return liberado;
    } catch (...) {
        if (!gravado)
            f_.numero_nota_inicial = digitado;
        throw;
    }
}

void TrabalhoUnico::RecusaDigitadoJaUtilizado(double numero, double empresa,
                                              const rtl::Variant& serie,
                                              const rtl::Variant& especie, double sequencialNota) {
    RecusaNumeroJaUtilizado(f_, base_, transacao_, numero, empresa, serie, especie, sequencialNota);
}

}  // namespace velta::printing
