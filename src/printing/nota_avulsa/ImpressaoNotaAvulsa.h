#pragma once

// The run every standalone-invoice layout follows: the notes of key 0 of the
// key list whose origin is 'M', one form each, in one job and one
// transaction. Under form control (controla_formulario = 1) a note not yet
// printed is numbered from its company's sequence under the table lock, the
// run's earlier numbers of the company counted; otherwise it prints its
// stored number. Once the job was handed to the printer, each note printed
// for the first time is marked 'I' with its number, its titles renumbered
// and the company's sequence moved on, all in one commit (EntregaNumerada).
// A cancelled dialog opens no job; a failure discards the job and writes
// nothing.

#include <functional>
#include <string>
#include <vector>

#include "platform/textprint/Style.h"

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db
namespace velta::rtl {
class Variant;
}
namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

class ConsultasDaNota;

// The page of a layout's form.
struct PaginaNotaAvulsa {
    int linhas = 66;
    int colunas = 80;
    textprint::Pitch pitch = textprint::Pitch::S10cpp;
    textprint::LinesPerInch lpp = textprint::LinesPerInch::Seis;
    // The job goes to the component's preview window, from which the person
    // prints it (the notes are marked only then).
    bool preview = false;
    // Printed through the system's print manager.
    bool gerenciador = false;
    // A job left in preview by the set-up can be printed from the preview
    // window (else the window has no print button, and a previewed job
    // marks nothing).
    bool imprimeDaVisualizacao = true;
    // The component's Tag set to 0 before the job ends.
    bool zeraTag = false;
    // The page the component has is kept (none of the sizes above set).
    bool mantemPagina = false;
};

// The columns of the note query that the layouts may change.
struct ConsultaNotaAvulsa {
    // NOME_CLIENTE: the entity's name alone, else its code, " - " and name.
    bool nomeSemCodigo = true;
    // ENDERECO_CLIENTE and BAIRRO_CLIENTE from the rural property's
    // description and district when they are set.
    bool enderecoDaPropriedade = false;
    // The issuing company joined: HORA_SAIDA, RAZAO_SOCIAL_EMPRESA, SIF and
    // the ICMS substitution (VALOR_ICMS_SUBSTITUICAO, also as
    // IMPOSTO_ICMS_SUBSTITUICAO).
    bool estendida = false;
    // TIPO_PESSOA_TRANSP: the carrier's person type (its entity's).
    bool tipoPessoaTransportadora = false;
    // The rural property of the farming schema (VELTA_AGR): its name and
    // address as the addressee's address, its state registration.
    bool propriedadeAgricola = false;
    // DESCRICAO_PAGAMENTO and DESCRICAO_ESPECIE_COBRANCA: the note's payment
    // condition and collection kind.
    bool condicaoPagamento = false;
    // The layout's own note query in place of this one (its rows the notes
    // of key 0 with the columns the run reads), and the values it binds.
    std::string sql;
    std::function<void(db::Query&)> parametros;
    // The program tag of the layout's statements.
    const char* tag = "/*PRG#4870*/";
};

// The note query of the run: the selected standalone notes.
std::string SqlNotaAvulsa(const ConsultaNotaAvulsa& consulta);

// How a note handed off is marked: with its number, titles and the company's
// sequence (Padrao); the same without the sequence (SemSequencia); or only
// its situation, every note of the job reprints included, and its series
// 'U' when the form is not controlled (Situacao).
enum class MarcacaoNota { Padrao, SemSequencia, Situacao };

// How the run numbers and asks: form-controlled numbering (else the stored
// number always), a form that shows six digits, the screen's print dialog
// before the job, the component's set-up right after it opens (a cancel ends
// the run with nothing printed or stored).
struct NumeroNotaAvulsa {
    bool seisDigitos = false;
    bool controlaFormulario = true;
    // Numbered when controla_formulario is 0 (in place of 1), or always.
    bool numeraComZero = false;
    bool numeraSempre = false;
    bool dialogo = true;
    bool setup = false;
    // The mark also stores the addressee's state (UF_CLIENTE) on the note.
    bool marcaUf = false;
    MarcacaoNota marcacao = MarcacaoNota::Padrao;
};

// The printer confirmed on the calling screen (its print dialog), or in the
// library's own print dialog when the owner is no such screen.
bool ConfirmaImpressoraDaTela(ui::Component* owner);

// Runs the layout: the print dialog of the calling screen (`owner`), the
// page, then `nota` for each note with its number, a new form between two
// notes.
void ImprimeNotasAvulsas(ui::Component* owner, textprint::TextPrinter& rd,
                         const PaginaNotaAvulsa& pagina, const ConsultaNotaAvulsa& consulta,
                         const NumeroNotaAvulsa& regra,
                         const std::function<void(db::Query& nota, double numero)>& nota);

// Marks a note handed off on `base`, in its open transaction: 'I' and the
// number, its titles renumbered, the company's last number moved on (its
// row made when it has none).
void MarcaNotaAvulsaImpressa(db::Database& base, double nota, const rtl::Variant& empresa,
                             const rtl::Variant& sequencialNota);
// The same, the note's UF set to `uf` with the mark.
void MarcaNotaAvulsaImpressa(db::Database& base, double nota, const rtl::Variant& empresa,
                             const rtl::Variant& sequencialNota, const rtl::Variant& uf);

// The state registration of the note's client as the forms print it
// (VELTA.FORMATA_RG_INSCRICAO).
std::string InscricaoCliente(const db::Query& nota, ConsultasDaNota* consultas = nullptr);
// The client's CNPJ or CPF box and registration box ("00.000.000/0000-00"
// and "ISENTO" for an exempt client); the registration through the run's kept
// query where given.
std::string CnpjCpfCliente(const db::Query& nota);
std::string InscricaoOuIsento(const db::Query& nota, ConsultasDaNota* consultas = nullptr);

// The chunks of `largura` characters of the text, at most `quantos`; none
// past its end.
std::vector<std::string> Trechos(const std::string& texto, int largura, int quantos);

// The highest company of the selected notes, whatever their origin (0 for
// none).
int MaiorEmpresaDaSelecao();

}  // namespace velta::printing
