#pragma once

// The steps of one note that the outbound-invoice layouts share around
// their pages: the number the note prints under, the titles renumbered with
// it, the observation query by the load, the totals' queries and the freight
// box, and the mark after the job was handed off. Each runs inside the
// note's TransacaoNota, so a preview, a reprint, a refused or a failed note
// leaves the database as it was.

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"
#include "printing/EntregaNumerada.h"

class TF_Nota_Faturada;

namespace velta::db {
class Database;
}

namespace velta::printing {

class TransacaoNota;

// The page of a form on `RDprint` (through the print manager, 20 cpi), then
// each chosen note of key 0 in the order of its stored number through
// `nota`, and Q_Imprime_Nota closed after the last.
void ImprimeNotasNoFormulario(TF_Nota_Faturada& tela, int linhas, int colunas, bool oitoLpp,
                              const std::function<void()>& nota);

// The number of the note in Q_Imprime_Nota's current row: its stored number
// for a reprint ("I"); otherwise, with form control off, the company's next
// number under the table lock (also kept in numero_nota_inicial); under form
// control numero_nota_inicial, with the lock taken for the mark.
double NumeroDaNota(TF_Nota_Faturada& tela, db::Database& base);

// The note's receivable titles renumbered with `numero` (Q_Atualiza_Titulo).
void RenumeraTitulos(TF_Nota_Faturada& tela, double numero);

// Q_Observacao with the SQL of the load's kind (plain, or marchant and
// distribution), opened for the note.
void AbreObservacoes(TF_Nota_Faturada& tela);

// Q_Parametros for the current company and Q_Frete for the note and the
// freight type of the item row last read.
void AbreParametrosEFrete(TF_Nota_Faturada& tela, const rtl::Variant& tipoFrete);

// The freight box: "0,00" when the company does not print the freight and
// the issuer does not pay it, else the note's freight with the amount mask.
std::string CaixaFrete(TF_Nota_Faturada& tela);

// The distinct fiscal classifications of the note's products, each as its
// code, "-" and its NCM code, in code order; `tag` marks the statement.
std::vector<std::string> ClassificacoesDaNota(db::Database& base, const std::string& tag,
                                              const rtl::Variant& nota);

// What the note in Q_Imprime_Nota's current row records when its job is
// released (EntregaNumerada): the mark under `numero` (Q_Atualiza_NotaC) in
// the note's transaction and, after the commit, under form control,
// numero_nota_inicial moved on. Under form control a number that another
// printed note of the company, series and species carries is refused with
// " Já existe uma Nota impressa com este mesmo número!" and the silent abort,
// before anything is stored or printed.
Numeracao NumeracaoDaNota(TF_Nota_Faturada& tela, db::Database& base, double numero,
                          TransacaoNota& transacao);

}  // namespace velta::printing
