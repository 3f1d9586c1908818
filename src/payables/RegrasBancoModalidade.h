#pragma once

// The field rules and forms of entry of the payment-modality dialog as data:
// per paying bank, the pages of its tab, the rows that a modality code picks
// (active page, visible pages, payee and tax panels, captions, values
// written), the enabling lists computed for every code, the controls of the
// tab, and the items of its form-of-entry selector with what each writes.
// One engine (RegrasBancoModalidade.cpp) reads them; the dialog only hands
// it its controls and the modality row.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velta::db {
class Dataset;
}
namespace velta::ui {
class Component;
}

namespace velta::payables {

// A code belongs to a list written as one text when it occurs in that text;
// the empty code belongs to none.
bool CodigoNaLista(std::string_view lista, std::string_view codigo);
// A code equals one of the codes of the list (", " between them).
bool CodigoIgual(std::string_view lista, std::string_view codigo);

// A property a rule sets on a named control. A name "grupo#n" is button n
// (from 0) of the radio group "grupo".
enum class Prop {
    Visivel,              // "1" / "0"
    Habilitado,           // "1" / "0"
    Editavel,             // "1": read-only off, window colour; "0": read-only, menu colour
    AbaVisivel,           // TabVisible of a page
    Legenda,              // caption text
    Item,                 // ItemIndex of a radio group
    PaginaAtiva,          // valor: the page to make active in the named page control
    VisivelSeOutroBanco,  // visible when CODIGO_BANCO_FORNECEDOR is set and differs from valor
};
struct Ajuste {
    const char* controle;
    Prop prop;
    const char* valor;
};

enum class Quando {
    Sempre,
    NovaLinha,         // only while the row is being inserted
    SemFGTS,           // when PAGAMENTO_FGTS is 0 (null reads as 0)
    NovaLinhaSemFGTS,  // both
    SeVazio,           // only when the column is null
    SeIgual,           // only when the column's text equals `igual`
};
enum class Escreve { Texto, Numero, Nulo, Vazio };
struct Escrita {
    const char* coluna;
    Escreve como;
    const char* valor = nullptr;
    Quando quando = Quando::Sempre;
    const char* igual = nullptr;
};

// One row of a bank's field rules.
struct LinhaRegraBanco {
    const char* codigos;  // exact codes
    const char* pagina;   // the page made active; nullptr: none
    // TabVisible of the pages in order: '1' shown, '0' hidden, '-' kept,
    // 'F' shown when PAGAMENTO_FGTS is 1.
    const char* abas;
    // Payee block and its document panel: '1' shown, '0' hidden, '-' kept.
    const char* favorecido;
    // Tax panels by kind: those named shown, the bank's others hidden;
    // "-XY" hides X and Y only; 'f' is FGTS when PAGAMENTO_FGTS is 1;
    // nullptr leaves them.
    const char* tributos = nullptr;
    const char* legendaExercicio = nullptr;
    // Caption of the active page: "@" the description, "#" the tax caption.
    const char* legendaPagina = nullptr;
    std::vector<Ajuste> ajustes = {};
    std::vector<Escrita> escritas = {};
    bool grade = false;       // rebuild the field grid
    char entradaConta = 0;    // 'B': the utility page by barcode
    bool observacao = false;  // the title's electronic-payment note
};

enum class Regra { Exceto, Somente };
struct Habilitacao {
    std::vector<const char*> controles;
    Prop prop;  // Visivel or Habilitado
    Regra regra;
    const char* lista;
    bool vazio = false;          // the empty code counts as in the list
    bool semFavorecido = false;  // and only when the title names no payee
};

// Tax panel kinds: F FGTS, E Exercício, P Parcela, R Receita, O Outras
// entidades, I IE, D Dívida ativa, S Serviço, H Honorário, C Código
// pagamento, N Nº referência, T Tipo documento.
struct PainelTributo {
    char tipo;
    const char* painel;
};

// Controls a bank tab holds, built by the dialog in this order.
enum class Tipo {
    Painel,
    Rotulo,
    Edit,        // data edit
    Texto,       // read-only data text
    Grupo,       // data radio group; legenda: items "a=1|b=2"
    Caixa,       // data check box "1"/"0"
    Memo,        // data memo
    Botao,       // speed button
    Seletor,     // data combo of the form of entry
    Lista,       // data lookup of the form of entry, from the bank's list
    EditLivre,   // edit bound to nothing
    GrupoLivre,  // radio group bound to nothing; legenda: items
    Grade,       // DBCtrlGrid of the barcode fields
    Abas,        // page control
    Aba,         // page of a page control
};
struct ControleBanco {
    const char* nome;
    Tipo tipo;
    const char* pai;  // a page, panel or the tab
    const char* legenda = nullptr;
    const char* campo = nullptr;
};

struct RegrasBanco {
    int banco;
    int leiaute;  // for 237: 1 "CNAB 240", 0 any other layout; -1 the rest
    const char* aba;
    const char* paginas;  // the tab's page control
    std::vector<const char*> abasPagina;
    std::vector<const char*> legendasPagina;
    std::vector<PainelTributo> tributos;
    const char* rotuloExercicio;
    const char* blocoFavorecido;      // hidden: the closing step empties the name
    const char* documentoFavorecido;  // hidden: it empties the document
    std::vector<LinhaRegraBanco> linhas;
    std::vector<Habilitacao> habilitacoes;
    std::vector<ControleBanco> controles;
};

// The tabs' tables. Banrisul, Safra, Sofisa and Sicoob bring only their
// controls: their pages follow routines of the dialog.
const std::vector<RegrasBanco>& TabelasRegrasBanco();
// The table of a paying bank (237 by its layout); nullptr for a bank
// without rules.
const RegrasBanco* RegrasDoBanco(int banco, const std::string& leiaute_pagfor);

// What the engine needs of the dialog.
struct AmbienteRegras {
    ui::Component* form = nullptr;  // the controls by name
    db::Dataset* linha = nullptr;   // the modality row
    std::string descricao;          // Santander: the page's description
    double favorecidoTitulo = 0;    // the title's CODIGO_FAVORECIDO
    std::function<void()> montaGrade;
    std::function<void(const std::string&)> entradaContaTributo;
    std::function<void(const std::string&, int, bool)> habilitaBotao;  // radio group button
    bool observacao = false;  // set by the rows, read by the caller
};

// Applies the bank's table to the row's code: the row (when one matches),
// then the enabling lists.
void AplicaRegrasBanco(const RegrasBanco& regras, AmbienteRegras& a);
// Applies one property; unknown controls raise.
void AplicaAjuste(const Ajuste& ajuste, AmbienteRegras& a);
// Writes one value into the row.
void AplicaEscrita(const Escrita& escrita, db::Dataset& linha);

// ---------------------------------------------------------------- forms of entry

enum ItemFlag : unsigned {
    ChaveFornecedor = 1,         // PIX key and type from the supplier when the row has none
    ObservacaoPagfor = 2,        // Santander: the choice carries the title's note
    SantanderContaCorrente = 4,  // Santander: the payee must bank at 33
};
struct ItemForma {
    const char* texto;   // stored in DESCRICAO_MODALIDADE, exactly
    const char* codigo;  // nullptr: writes nothing
    std::vector<Escrita> escritas = {};
    std::vector<Ajuste> ajustes = {};
    unsigned flags = 0;
};
struct FormasBanco {
    int banco;
    int leiaute;
    const char* seletor;
    const char* rotulo;  // "Forma de Lançamento" or "Modalidade"
    bool soBanco;        // writes only when the row's bank is this one
    bool regras;         // reruns the field rules afterwards
    std::vector<Escrita> preset;
    std::vector<ItemForma> itens;
    // Closing: unless the code is now "16", the INSS link is cleared.
    bool limpaInssExceto16 = false;
};
const std::vector<FormasBanco>& TabelasFormasBanco();
const FormasBanco* FormasDoBanco(int banco, const std::string& leiaute_pagfor);

}  // namespace velta::payables
