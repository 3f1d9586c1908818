/*
 * Creates a complementary title from the receivable title current in F_Titulo_Receber_Novo, undoes
 * it, prints its slip and shows it read-only. FormShow copies that title's data into the fields
 * and proposes a free number; the exit handlers check the codes and keep
 * v_sequencial_conta_corrente in step with the typed account. B_GravarClick runs the database
 * package in a transaction, saving or undoing according to its own caption. Gerado() re-reads the
 * generated title and leaves it open in Q_TituloReceberGerado, so it has to run before code that
 * reads that query's fields.
 */
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"
#include "receivables/plugboleto/U_PlugBoleto.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;
using namespace velta::ui;
using rtl::Variant;

// Global pointer to the dialog, null while there is none; the destructor resets it.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

// This caption doubles as the state of the dialog: B_GravarClick compares the button text with it
// to choose between saving and undoing. Button text set from anything but these two constants
// would send a click down the undo path.
constexpr const char* kGravar = "&Gravar";
constexpr const char* kDesfazer = "&Desfazer";

// The accounts of a bank with their agency, for the account checks and
// search.
constexpr const char* kContasBanco =
    "SELECT /*PRG #6085*/ CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\", AG.CODIGO_BANCO \"Banco\",\n"
    "       AG.NUMERO_AGENCIA \"Agência\", CC.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n"
    "  FROM VELTA_FIN.CONTA_CORRENTE CC\n"
    "  JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    " WHERE AG.CODIGO_BANCO = :BANCO";

// Gives the first column of the first row, or Null when there is no row. A row holding a NULL
// gives the same result, so an existence test has to select a constant, as the bank check in
// B_GravarClick does with SELECT 1.
Variant Primeiro(const std::string& sql, const db::Params& p) {
    const auto linha = framework::FirstRow(sql, p);
    return linha ? linha->values.at(0) : Variant::Null();
}

// Trimmed text of a database value, so that padding does not upset comparisons such as the one of
// TIPO with "CO" or the tests for an empty value.
std::string Texto(const Variant& v) {
    return rtl::Trim(rtl::VarToStr(v));
}

// Keeps the ASCII digits in their order and drops the rest: "2-A" gives "2", and text without
// digits gives an empty string, which the caller has to handle before converting it.
std::string SoDigitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

}  // namespace

// Splits a title number into prefix, instalment and suffix around its separators. "1234-2" gives
// prefix "1234", instalment 2 and no suffix. A number without a separator, such as "1234", gives
// an empty prefix and instalment 1234, a case NumeroProposto treats on its own.
TPartesNumeroTitulo DivideNumeroTitulo(const std::string& numero, const std::string& separador) {
    // Just the first character of the separator counts, and an empty one falls back to '-'.
    const char sep = separador.empty() ? '-' : separador[0];
    // "/" and "-" are turned into the one separator on a copy. Each replacement is one character
    // for one, so positions found in the copy are valid in numero too, from which prefix and
    // suffix are cut with their original characters.
    std::string reescrito = numero;
    for (char& c : reescrito)
        if (c == '/' || c == '-')
            c = sep;
    // 1-based positions of the first and the third separator (0: none).
    int primeiro = 0, terceiro = 0, vistos = 0;
    for (std::size_t i = 0; i < reescrito.size(); ++i)
        if (reescrito[i] == sep) {
            ++vistos;
            if (vistos == 1)
                primeiro = static_cast<int>(i) + 1;
            if (vistos == 3)
                terceiro = static_cast<int>(i) + 1;
        }
    // inicio is the 1-based position just after the first separator, or 1 when there is none. fim
    // is the position just before the third separator, or -1 when there are fewer than three.
    const int inicio = primeiro + 1;
    const int fim = terceiro - 1;
    TPartesNumeroTitulo partes;
    // Without a third separator fim is -1, whose text has two characters, so the length is
    // primeiro - 1: for "1234-2" it is 6 - 2 = 4, giving "1234". With no separator it is 1 - 2 =
    // -1, and the prefix stays empty.
    const int tamanhoPrefixo = inicio - static_cast<int>(std::to_string(fim).size());
    if (tamanhoPrefixo > 0)
        partes.prefixo = numero.substr(0, static_cast<std::size_t>(tamanhoPrefixo));
    // As a 0-based index, fim + 1 is the character after the third separator. In "1234-2-A-7" the
    // third separator is at position 9, so fim is 8 and the suffix starts at index 9: "7". A
    // number ending in its third separator has no suffix.
    if (fim > 0 && static_cast<std::size_t>(fim + 1) < numero.size())
        partes.sufixo = numero.substr(static_cast<std::size_t>(fim + 1), 100);
    // Back to a 0-based index for substr. The test against the size below matters because substr
    // throws when the start lies past the end.
    const std::size_t de = static_cast<std::size_t>(inicio - 1);
    std::string trecho;
    // With no third separator the instalment text runs to the end; otherwise it stops before that
    // separator. For "1234-2-A-7" that is three characters from index 5, "2-A", which SoDigitos
    // reduces to "2".
    if (de < reescrito.size())
        trecho = fim < inicio ? reescrito.substr(de)
                              : reescrito.substr(de, static_cast<std::size_t>(fim - inicio + 1));
    const std::string digitos = SoDigitos(trecho);
    // std::stod throws on empty text, so a piece without digits counts as instalment 1.
    partes.parcela = digitos.empty() ? 1 : std::stod(digitos);
    return partes;
}

// Builds controls and queries just once, without reading a title; the title's data is loaded in
// FormShow, because the title list may have no current row yet.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(Component* AOwner)
    : TF_Consult_Form5(AOwner, "F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar") {
    SetCaption("Título a Receber Detalhe - Boleto Complementar");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 560, 360);
    MontaTela();
    MontaConsultas();
    OnShow = Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow);
    OnClose = [this](Component* s, CloseAction& a) { FormClose(s, a); };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() {
    // Cleared only when it points to this instance, so that destroying one dialog does not drop
    // the pointer to another.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
}

// Reuses the base form's buttons and lays out the rest in code. B_Gravar goes on the parent of
// b_detalhe with the same size, so it sits among the inherited buttons.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MontaTela() {
    B_Localiza.SetVisible(false);
    B_Gravar.SetParent(b_detalhe.Parent());
    B_Gravar.SetCaption(kGravar);
    B_Gravar.SetHint("Gravar boleto complementar");
    B_Gravar.SetBounds(0, 0, b_detalhe.Width(), b_detalhe.Height());
    B_Gravar.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick);
    b_imprime.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick);
    b_detalhe.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick);
    struct Linha {
        Label* rotulo;
        const char* legenda;
        WinControl* campo;
        SpeedButton* botao;
        Label* descricao;
    };
    // One entry per row, top to bottom; nullptr means the row lacks that part. The client row, for
    // instance, has a label and a description but no field or button.
    const Linha linhas[] = {
        {&lblCliente, "Cliente", nullptr, nullptr, &txtCliente},
        {&lblTitulo, "Título", &edtTitulo, nullptr, nullptr},
        {&lblContaContabil, "Conta Contábil", &edtContaContabil, &btnContaContabil,
         &lblDescContaContabil},
        {&lblEspecieCobranca, "Espécie Cobrança", &edtEspecieCobranca, &btnEspecieCobranca,
         &lblDescEspecieCobranca},
        {&lblBanco, "Banco", &edtBanco, &btnBanco, &lblDescBanco},
        {&lblContaCorrente, "Conta Corrente", &edtContaCorrente, &btnContaCorrente,
         &lblDescContaCorrente},
        {&lblDataVencimento, "Data Vencimento", &edtDataVencimento, nullptr, nullptr},
    };
    int topo = 50;
    for (const Linha& l : linhas) {
        l.rotulo->SetParent(this);
        l.rotulo->SetCaption(l.legenda);
        l.rotulo->SetBounds(12, topo + 3, 110, 13);
        // Each part present pushes the next to the right: the field at 128, the button at 128 +
        // 104 = 232, the description at 232 + 27 = 259 with 540 - 259 = 281 left for its width. In
        // the client row the description itself starts at 128.
        int esquerda = 128;
        if (l.campo != nullptr) {
            l.campo->SetParent(this);
            l.campo->SetBounds(esquerda, topo, 100, 21);
            esquerda += 104;
        }
        if (l.botao != nullptr) {
            l.botao->SetParent(this);
            l.botao->SetCaption("...");
            l.botao->SetBounds(esquerda, topo, 23, 21);
            esquerda += 27;
        }
        if (l.descricao != nullptr) {
            l.descricao->SetParent(this);
            l.descricao->SetCaption("");
            l.descricao->SetBounds(esquerda, topo + 3, 540 - esquerda, 13);
        }
        topo += 28;
    }
    // Placed below the rows: seven rows of 28 from 50 put the group at 246, so adding a row to the
    // table moves it down by itself.
    cxRadioGroupValor.SetParent(this);
    cxRadioGroupValor.SetCaption("Valor");
    cxRadioGroupValor.Items().Add("Aberto");
    cxRadioGroupValor.Items().Add("Atualizado");
    // The default is chosen before OnClick is connected, so it cannot reach AtualizaValor, which
    // throws while no title is open. The order of the items matters as well: index 1 is read as
    // "Atualizado" here and in B_GravarClick.
    cxRadioGroupValor.SetItemIndex(1);
    cxRadioGroupValor.SetBounds(12, topo, 200, 44);
    cxRadioGroupValor.SetColumns(2);
    txtValor.SetParent(this);
    txtValor.SetCaption("");
    txtValor.SetBounds(224, topo + 18, 150, 13);
    cxRadioGroupValor.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);

    using F = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    edtContaContabil.OnExit = Bind(this, &F::edtContaContabilExit);
    edtEspecieCobranca.OnExit = Bind(this, &F::edtEspecieCobrancaExit);
    edtBanco.OnEnter = Bind(this, &F::edtBancoEnter);
    // Entering the account field records the bank, not the account: both fields share
    // edtBancoEnter, so OldCodBanco is refreshed from either.
    edtContaCorrente.OnEnter = Bind(this, &F::edtBancoEnter);
    edtBanco.OnExit = Bind(this, &F::edtBancoExit);
    edtContaCorrente.OnExit = Bind(this, &F::edtContaCorrenteExit);
    btnContaContabil.OnClick = Bind(this, &F::btnContaContabilClick);
    btnEspecieCobranca.OnClick = Bind(this, &F::btnEspecieCobrancaClick);
    btnBanco.OnClick = Bind(this, &F::btnBancoClick);
    btnContaCorrente.OnClick = Bind(this, &F::btnContaCorrenteClick);
    // F3 in a code field clicks its search button.
    for (auto [campo, botao] :
         {std::pair{&edtContaContabil, &btnContaContabil},
          std::pair{&edtEspecieCobranca, &btnEspecieCobranca}, std::pair{&edtBanco, &btnBanco},
          std::pair{&edtContaCorrente, &btnContaCorrente}}) {
        // Plain copy of the pointer for the lambda: before C++20 a structured binding cannot be
        // captured, and a reference to the loop variable would dangle once the loop ends.
        SpeedButton* b = botao;
        campo->OnKeyDown = [b](Component*, Word& tecla, ShiftState) {
            // The Enabled test keeps F3 in line with the mouse: when the charge species fixes the
            // bank, btnBanco is disabled and the key does nothing either.
            if (tecla == VK_F3 && b->Enabled())
                b->Click();
        };
    }
}

// Sets the SQL texts just once; the handlers close each query, set its parameters and open it
// again when they need fresh data.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MontaConsultas() {
    Q_NumeroTitulo.SQL().SetText(
        "SELECT /*PRG #6085*/ T.NUMERO_TITULO, NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') SEPARADOR,\n"
        "       T.CODIGO_EMPRESA\n"
        "  FROM VELTA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELTA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL");
    // The number compared with equality: a LIKE would let "_" and "%" of a
    // number match other titles.
    Q_LocalizaTitulo.SQL().SetText(
        "SELECT /*PRG #6085*/ L.SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM VELTA_FIN.TITULO_RECEBER L, VELTA_FIN.TITULO_RECEBER T\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
        "   AND L.NUMERO_TITULO = :NUMERO_TITULO\n"
        "   AND L.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND L.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "   AND NVL(L.SEQUENCIAL_ESPECIE_TITULO, -1) = NVL(T.SEQUENCIAL_ESPECIE_TITULO, -1)");
    // Titles generated from the :SEQUENCIAL title, newest first, so the current row after opening
    // is the latest one. The outer joins keep a title whose optional codes are empty; Oracle
    // treats NULL as empty text in ||, so such a description comes out as " - " rather than NULL.
    // The updated value is computed for the server's current day.
    Q_TituloReceberGerado.SQL().SetText(
        "SELECT /*PRG #6085*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR,\n"
        "       T.ABATIMENTO, T.DESCONTO, T.MULTA, T.MORA_DIARIA, T.DATA_EMISSAO,\n"
        "       T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.NUMERO_TITULO_BANCO,\n"
        "       T.CODIGO_EMPRESA, T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       T.SEQ_CONTA_CORRESPONDENTE, CC.NUMERO_CONTA,\n"
        "       CCR.NUMERO_CONTA NUMERO_CONTA_CORRES,\n"
        "       EL.CODIGO_EMPRESA || ' - ' || EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
        "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
        "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        "       C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       EMI.CODIGO_CLIENTE || ' - ' || EMI.RAZAO_SOCIAL EMITENTE,\n"
        "       RP.CODIGO_REPRESENTANTE || ' - ' || RP.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       EM.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       OC.CODIGO_OBJETO_CUSTO || ' - ' || OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
        "       ES.ID_ESPECIE_COBRANCA || ' - ' || ES.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO,\n"
        "       CC.NUMERO_CONTA || ' - ' || CC.NOME NOME_CONTA_CORRENTE,\n"
        "       BC.CODIGO_BANCO || ' - ' || BC.NOME NOME_BANCO_CORRESPONDENTE,\n"
        "       CCR.NUMERO_CONTA || ' - ' || CCR.NOME NOME_CONTA_CORRES,\n"
        "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER,\n"
        "         TRUNC(SYSDATE)) VALOR_ATUALIZADO,\n"
        "       IX.DESCRICAO DESCRICAO_INDICE, SUBSTR(T.OBSERVACAO, 1, 250) DESC_OBSERVACAO\n"
        "  FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "  JOIN VELTA_FIN.TITULO_RECEBER T\n"
        "    ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET\n"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = "
        "T.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = "
        "T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CCR\n"
        "    ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER DESC");
    // Applied on each open. The names must match columns of the SELECT above, so renaming or
    // removing one there means changing this list too.
    Q_TituloReceberGerado.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
        d.FieldByName("MORA_DIARIA").SetDisplayFormat(",0.0000");
    };
    Q_VerificaBoleto.SQL().SetText(
        "SELECT /*PRG #6085*/ ID_TITULO_RECEBER_BOLETO FROM VELTA_FIN.TITULO_RECEBER_BOLETO\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL");
    Q_ParametrosPlugBoleto.SQL().SetText(
        SqlParametrosPlugBoleto(TConsultaPlugBoleto::TituloComplementar));
    LigaObservacaoBanco(Q_Obs_Banco, Q_ParametrosPlugBoleto);
    // With the cedente the title was registered with (its company).
    Q_SolicitaPlugBoleto.SQL().SetText(SqlSolicitaPlugBoleto());
}

// Single access to the current title of the list form. It throws when the form is missing, or its
// query is closed or empty, so callers can use the returned dataset without testing it. The row
// belongs to the list form and follows its cursor.
db::Dataset& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Titulo() {
    if (F_Titulo_Receber_Novo == nullptr || !F_Titulo_Receber_Novo->Q_Titulo_Receber.Active() ||
        F_Titulo_Receber_Novo->Q_Titulo_Receber.IsEmpty())
        throw rtl::Exception("Nenhum título a receber selecionado.");
    return F_Titulo_Receber_Novo->Q_Titulo_Receber;
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ChaveTitulo() {
    return Titulo().FieldByName("CHAVE").AsFloat();
}

// Warns, puts the focus on the field when it can take it, and then aborts. It does not return, so
// code after a call may rely on the refused condition being false.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Recusa(WinControl& campo,
                                                                const std::string& mensagem) {
    MessageDlg(mensagem, MsgDlgType::mtWarning, mbOK);
    if (campo.CanFocus())
        campo.SetFocus();
    rtl::Abort();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(Component*) {
    // Opened without a title: nothing to generate.
    if (F_Titulo_Receber_Novo == nullptr || !F_Titulo_Receber_Novo->Q_Titulo_Receber.Active() ||
        F_Titulo_Receber_Novo->Q_Titulo_Receber.IsEmpty()) {
        // Estado() enables B_Gravar whatever its argument, so the button has to be disabled after
        // the call, not before it. The return also matters: Titulo() below would throw.
        Estado(false);
        B_Gravar.SetEnabled(false);
        return;
    }
    db::Dataset& t = Titulo();
    txtCliente.SetCaption(t.FieldByName("CODIGO_CLIENTE").AsString() + " - " +
                          t.FieldByName("RAZAO_SOCIAL_CLIENTE").AsString());
    edtContaContabil.SetText(t.FieldByName("CODIGO_EMPENHO").AsString());
    lblDescContaContabil.SetCaption(t.FieldByName("DESCRICAO_EMPENHO").AsString());
    edtEspecieCobranca.SetText(t.FieldByName("ID_ESPECIE_COBRANCA").AsString());
    lblDescEspecieCobranca.SetCaption(t.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString());
    // A title with a corresponding bank shows that bank and its account; otherwise its own. The
    // five choices below, codes, names and account key, have to follow the same flag or the screen
    // would mix two banks.
    const bool correspondente = !t.FieldByName("BANCO_CORRESPONDENTE").IsNull();
    edtBanco.SetText(
        t.FieldByName(correspondente ? "BANCO_CORRESPONDENTE" : "CODIGO_BANCO").AsString());
    lblDescBanco.SetCaption(
        t.FieldByName(correspondente ? "NOME_BANCO_CORRESPONDENTE" : "NOME_BANCO").AsString());
    edtContaCorrente.SetText(
        t.FieldByName(correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA").AsString());
    lblDescContaCorrente.SetCaption(
        t.FieldByName(correspondente ? "NOME_CONTA_CORRES" : "NOME_CONTA_CORRENTE").AsString());
    const db::Field& conta =
        t.FieldByName(correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE");
    // Zero stands for "no account". This key, not the account number on the screen, is what
    // B_GravarClick passes to the package.
    v_sequencial_conta_corrente = conta.IsNull() ? 0 : conta.AsFloat();
    NewCodBanco = edtBanco.Value();
    AtualizaValor();
    const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor());
    const db::Field& vencimento = t.FieldByName("DATA_VENCIMENTO");
    // The proposed due date is never in the past: a missing date or one before the server's today
    // becomes today. With today the 10th, a title due on the 5th proposes the 10th and one due on
    // the 20th keeps the 20th.
    edtDataVencimento.SetDate(
        vencimento.IsNull() || vencimento.AsDateTime() < hoje ? hoje : vencimento.AsDateTime());
    v_numero_titulo = NumeroProposto();
    edtTitulo.SetText(v_numero_titulo);
    // A title that already has a complementary one opens in the undo state, with detail and print
    // enabled.
    Estado(Gerado());
    B_Gravar.SetLeft(0);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(Component*, CloseAction&) {
    fechaQueriesPlugBoleto();
}

// Shows the amount of the chosen option from the title list's current row. It is display only:
// saving sends the option itself, not this number.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AtualizaValor() {
    db::Dataset& t = Titulo();
    const char* coluna = cxRadioGroupValor.ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
    txtValor.SetCaption(rtl::FormatFloat("###,###,##0.00", t.FieldByName(coluna).AsFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(Component*) {
    AtualizaValor();
}

// Finds the first free number after the open title's. For "1234-2" it asks for instalment 3 of
// "1234"; if a title already has that number, that title is read in turn and its next instalment
// is tried.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::NumeroProposto() {
    double titulo = ChaveTitulo();
    std::string numero;
    // Each taken number moves on to the next instalment of the title that
    // has it; bounded so that a corrupt chain cannot loop.
    for (int volta = 0; volta < 1000; ++volta) {
        Q_NumeroTitulo.Close();
        Q_NumeroTitulo.ParamByName("SEQUENCIAL").SetAsFloat(titulo);
        Q_NumeroTitulo.Open();
        // On the first turn numero is still empty, so a title that cannot be read gives an empty
        // proposal; later it gives the last number tried.
        if (Q_NumeroTitulo.IsEmpty())
            return numero;
        const std::string separador = Q_NumeroTitulo.FieldByName("SEPARADOR").AsString();
        const TPartesNumeroTitulo partes =
            DivideNumeroTitulo(Q_NumeroTitulo.FieldByName("NUMERO_TITULO").AsString(), separador);
        const double empresa = Q_NumeroTitulo.FieldByName("CODIGO_EMPRESA").AsFloat();
        std::string resultado;
        // Without a prefix the whole number was read as the instalment, so the next number itself
        // becomes the base: "1234" gives the base "1235".
        const std::string base = rtl::Trim(partes.prefixo).empty()
                                     ? rtl::FloatToStr(partes.parcela + 1)
                                     : partes.prefixo;
        numero = NumeroTituloReceberFormatado(base, separador, "", resultado, partes.parcela + 1,
                                              empresa);
        // The suffix was cut off by DivideNumeroTitulo and is put back with "/", whatever
        // separator the company uses.
        if (!rtl::Trim(partes.sufixo).empty())
            numero += "/" + partes.sufixo;
        Q_LocalizaTitulo.Close();
        // The search stays tied to the open title, not to the one the loop has moved to, so the
        // company, customer and title species compared are the same on each turn.
        Q_LocalizaTitulo.ParamByName("SEQUENCIAL").SetAsFloat(ChaveTitulo());
        Q_LocalizaTitulo.ParamByName("NUMERO_TITULO").SetAsString(numero);
        Q_LocalizaTitulo.Open();
        if (Q_LocalizaTitulo.IsEmpty())
            return numero;
        titulo = Q_LocalizaTitulo.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    }
    return numero;
}

// Reads the database again on each call, so it also tells whether a save or an undo took effect.
// When it returns true, the newest generated title is the current row of Q_TituloReceberGerado.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Gerado() {
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.ParamByName("SEQUENCIAL").SetAsFloat(ChaveTitulo());
    Q_TituloReceberGerado.Open();
    return !Q_TituloReceberGerado.IsEmpty();
}

// Keeps the caption and the buttons consistent: detail and print need a generated title, and the
// caption decides what the next click of B_Gravar does.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Estado(bool gerado) {
    B_Gravar.SetCaption(gerado ? kDesfazer : kGravar);
    b_detalhe.SetEnabled(gerado);
    b_imprime.SetEnabled(gerado);
    B_Gravar.SetEnabled(true);
}

// Number, name and key are cleared together; a key left behind would still be sent when saving,
// although the screen shows no account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaConta() {
    edtContaCorrente.SetText("");
    lblDescContaCorrente.SetCaption("");
    v_sequencial_conta_corrente = 0;
}

// Adds the SQL condition and its parameter together, so a query without the condition gets no
// stray value. The text uses the alias CC, which the calling query must give to CONTA_CORRENTE. It
// returns empty text, and no restriction by company, unless the detail form exists with
// nUtilizaEmpresaLocal equal to 1; coluna names the title column holding the company.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FiltroEmpresaConta(
    const char* coluna, db::Params& p) {
    if (F_Titulo_Receber_Novo_Detalhe == nullptr ||
        F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal != 1)
        return {};
    p.CreateParam("EMPRESA_CONTA").SetValue(Titulo().FieldByName(coluna).Value());
    return "\n   AND (CC.CODIGO_EMPRESA = :EMPRESA_CONTA OR CC.CODIGO_EMPRESA IN\n"
           "        (SELECT F.CODIGO_EMPRESA_FILIAL FROM VELTA_FIS.FILIAL F\n"
           "          WHERE F.CODIGO_EMPRESA = :EMPRESA_CONTA))";
}

// ---- field rules

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(Component*) {
    // An empty code is accepted without a check. Otherwise the description is loaded first, and
    // then the code must pass the rules of the chart in use: CONTA_CONTABIL when
    // plano_contas_unificado is not 0, EMPENHO when it is 0 or there is no detail form.
    const std::string codigo = rtl::Trim(edtContaContabil.Text());
    if (codigo.empty())
        return;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    const int unificado = detalhe != nullptr ? detalhe->plano_contas_unificado : 0;
    // Only mode 1 also runs the detail form's own check; other non-zero modes go straight to the
    // queries below.
    if (unificado == 1 && detalhe != nullptr)
        detalhe->verifica_conta_contabil(Variant(edtContaContabil.Value()));
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(edtContaContabil.Value());
    lblDescContaContabil.SetCaption(
        Texto(Primeiro("SELECT /*PRG #6085*/ DESCRICAO FROM VELTA_GER.EMPENHO"
                       " WHERE CODIGO_EMPENHO = :CODIGO",
                       p)));
    if (unificado != 0) {
        // Added after the first query, which has no :EMPRESA; the later query uses both values of
        // p.
        p.CreateParam("EMPRESA").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
        const auto conta = framework::FirstRow(
            "SELECT /*PRG #6085*/ NVL(CC.ATIVO, 0) ATIVO,\n"
            "       NVL(CC.TIPO_EMPENHO_FINANCEIRO, 0) FINANCEIRO,\n"
            "       VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA) FILHOS\n"
            "  FROM VELTA_FIS.CONTA_CONTABIL CC\n"
            " WHERE CC.CONTA = :CODIGO\n"
            "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
            "        (SELECT F.CODIGO_EMPRESA_FILIAL FROM VELTA_FIS.FILIAL F\n"
            "          WHERE F.CODIGO_EMPRESA = :EMPRESA))",
            p);
        // An account unknown to the company and its branches, an inactive one and one with child
        // accounts are refused alike. Recusa throws, so the next test can use conta knowing that
        // it holds a row.
        if (!conta || conta->Field("ATIVO").AsFloat() != 1 || conta->Field("FILHOS").AsFloat() != 0)
            Recusa(edtContaContabil, "Conta Contábil Desativada!!");
        if (conta->Field("FINANCEIRO").AsFloat() != 1)
            Recusa(edtContaContabil, "Conta Contábil não ativada para Financeiro!!");
        return;
    }
    const auto empenho = framework::FirstRow(
        "SELECT /*PRG #6085*/ NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 0) FINANCEIRO\n"
        "  FROM VELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO",
        p);
    if (!empenho || empenho->Field("ATIVO").AsFloat() != 1)
        Recusa(edtContaContabil, "Empenho Desativado!!");
    if (empenho->Field("FINANCEIRO").AsFloat() != 1)
        Recusa(edtContaContabil, "Empenho não ativado para Financeiro!!");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(Component*) {
    // Runs at once and tells whether the user may edit the bank. The lambda gathers the early
    // exits, so the three lines after it set field, button and colour in one place. If
    // edtBancoExit aborts inside it, those lines are not reached.
    const bool liberaBanco = [this] {
        if (rtl::Trim(edtEspecieCobranca.Text()).empty()) {
            lblDescEspecieCobranca.SetCaption("< Todos >");
            return true;
        }
        db::Params p;
        p.CreateParam("ESPECIE").SetAsFloat(edtEspecieCobranca.Value());
        const auto especie = framework::FirstRow(
            "SELECT /*PRG #6085*/ DESCRICAO, TIPO, CODIGO_BANCO FROM VELTA_FIN.ESPECIE_COBRANCA"
            " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
            p);
        lblDescEspecieCobranca.SetCaption(especie ? Texto(especie->Field("DESCRICAO")) : "");
        // Must come before the bank is filled in: edtBancoExit may set the bank's default account,
        // which a later clearing would erase.
        LimpaConta();
        const bool semCorrespondente = Titulo().FieldByName("BANCO_CORRESPONDENTE").IsNull();
        // A species of type "CO" dictates the bank, unless the title has a corresponding bank;
        // then the bank field stays free.
        if (especie && Texto(especie->Field("TIPO")) == "CO" && semCorrespondente) {
            edtBanco.SetText(Texto(especie->Field("CODIGO_BANCO")));
            // Exit before Enter is deliberate here: Exit compares the new bank with the old
            // OldCodBanco and may bring its default account, then Enter records the new bank as
            // the old one. Reversed, the two codes would be equal and the default account would
            // never be looked up.
            edtBancoExit(&edtBanco);
            edtBancoEnter(&edtBanco);
            return false;
        }
        return true;
    }();
    edtBanco.SetEnabled(liberaBanco);
    btnBanco.SetEnabled(liberaBanco);
    edtBanco.SetColor(liberaBanco ? clWindow : clBtnFace);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(Component*) {
    // Remembers the bank before editing, with 0 for a blank field, so that edtBancoExit can tell a
    // change from merely passing through the field.
    OldCodBanco = rtl::Trim(edtBanco.Text()).empty() ? 0 : edtBanco.Value();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(Component*) {
    const double banco = edtBanco.Value();
    // No bank is accepted here; the check at saving is the one that requires a registered bank.
    if (banco == 0) {
        NewCodBanco = 0;
        lblDescBanco.SetCaption("");
        return;
    }
    db::Params p;
    p.CreateParam("BANCO").SetAsFloat(banco);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #6085*/ NOME FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO", p);
    if (!linha) {
        MessageDlg("Banco inválido! Verifique!", MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    lblDescBanco.SetCaption(Texto(linha->Field("NOME")));
    NewCodBanco = banco;
    // The default account replaces the current one only after a change of bank and with the
    // setting at "1". Entering with bank 5 and leaving with 5 keeps an account picked by hand;
    // leaving with 7 goes on to the lookup.
    if (banco == OldCodBanco ||
        rtl::VarToStr(ValorConfiguracao("conta_corrente_titulo_receber")) != "1")
        return;
    // The bank's default account becomes the account.
    const std::string filtro = FiltroEmpresaConta("CODIGO_EMPRESA", p);
    const auto padrao = framework::FirstRow(
        "SELECT /*PRG #6085*/ CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME\n"
        "  FROM VELTA_FIN.BANCO B\n"
        "  JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE B.CODIGO_BANCO = :BANCO" +
            filtro,
        p);
    // Without a default account the fields keep the previous account, possibly of another bank;
    // B_GravarClick therefore tests number and bank together.
    if (padrao && !Texto(padrao->Field("NUMERO_CONTA")).empty()) {
        v_sequencial_conta_corrente = padrao->Field("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
        edtContaCorrente.SetText(Texto(padrao->Field("NUMERO_CONTA")));
        lblDescContaCorrente.SetCaption(Texto(padrao->Field("NOME")));
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(Component*) {
    try {
        // Zero means no account: key and name are cleared and no query runs.
        if (edtContaCorrente.Value() == 0) {
            v_sequencial_conta_corrente = 0;
            lblDescContaCorrente.SetCaption("");
            return;
        }
        db::Params p;
        p.CreateParam("BANCO").SetAsFloat(edtBanco.Value());
        p.CreateParam("NUMERO").SetAsString(rtl::Trim(edtContaCorrente.Text()));
        const std::string filtro = FiltroEmpresaConta("CODIGO_EMPRESA_LOCAL", p);
        // One query answers both questions: how many accounts of the bank have this number, and,
        // when there is just one, its key and name, since MIN over a single row is that row. Both
        // filters go inside the subquery, where CC is visible; the outer names are quoted because
        // the inner aliases are case-sensitive.
        const auto contagem = framework::FirstRow(
            std::string("SELECT COUNT(*) QTDE, MIN(X.\"ID\") ID, MIN(X.\"Nome\") NOME FROM (") +
                kContasBanco + "\n   AND CC.NUMERO_CONTA = :NUMERO" + filtro + ") X",
            p);
        const double quantidade = contagem ? contagem->Field("QTDE").AsFloat() : 0;
        // None clears the account, one is taken directly, and two or more, such as the same number
        // in two agencies, go to the search below so that the user picks.
        if (quantidade < 2) {
            if (quantidade == 0) {
                LimpaConta();
                return;
            }
            v_sequencial_conta_corrente = contagem->Field("ID").AsFloat();
            lblDescContaCorrente.SetCaption(Texto(contagem->Field("NOME")));
            return;
        }
        MessageDlg(
            "Existem várias contas correntes com o número informado..\r Informe a conta corrente "
            "desejada na pesquisa a seguir!",
            MsgDlgType::mtWarning, mbOK);
        const Variant escolhida = pesquisaContaCorrente(5);
        // Leaving the search without a choice puts "0" in the field, the value treated as no
        // account at the top of this method.
        if (escolhida.IsNullOrEmpty()) {
            edtContaCorrente.SetText("0");
            lblDescContaCorrente.SetCaption("");
            v_sequencial_conta_corrente = 0;
            return;
        }
        AplicaConta(escolhida);
    } catch (const rtl::EAbort&) {
        // An abort has to pass through unchanged; without this handler ahead of the general one it
        // could be taken for a failed lookup and merely clear the account.
        throw;
    } catch (const std::exception&) {
        // Any other error while resolving the account leaves it empty instead of keeping a key
        // that may not match the typed number.
        LimpaConta();
    }
}

// Takes the account by its key rather than its number, because the same number can occur more than
// once. Key, number and name are set together, or all cleared when the key is not found.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AplicaConta(const Variant& sequencia) {
    db::Params p;
    p.CreateParam("SEQUENCIA").SetValue(sequencia);
    const auto conta = framework::FirstRow(
        "SELECT /*PRG #6085*/ NUMERO_CONTA, NOME FROM VELTA_FIN.CONTA_CORRENTE"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIA",
        p);
    if (!conta) {
        LimpaConta();
        return;
    }
    v_sequencial_conta_corrente = sequencia.AsFloat();
    edtContaCorrente.SetText(Texto(conta->Field("NUMERO_CONTA")));
    lblDescContaCorrente.SetCaption(Texto(conta->Field("NOME")));
}

// Runs the shared search form and returns the chosen value. resultado is the 1-based position of
// the returned column in the SELECT, so reordering columns means changing the number passed.
// Without the form the result is Null, which callers treat as nothing chosen.
Variant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Pesquisa(const std::string& sql,
                                                                     int resultado,
                                                                     const db::Params* valores) {
    if (F_PesquisaGlobal == nullptr)
        return Variant::Null();
    // The text goes in before the values, since the parameters are looked up by name in the new
    // SQL. WordSearch is not among valores; it is left to the search form.
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    for (int i = 0; valores != nullptr && i < valores->Count(); ++i)
        F_PesquisaGlobal->Query.ParamByName((*valores)[i].name).SetValue((*valores)[i].value);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

Variant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(
    int colunaRetorno) {
    db::Params p;
    // Restricts the search to the bank on the screen and to the same companies as
    // edtContaCorrenteExit, so an account found here also passes that check. Callers ask for
    // column 5 of kContasBanco, the "ID".
    p.CreateParam("BANCO").SetAsFloat(edtBanco.Value());
    const std::string filtro = FiltroEmpresaConta("CODIGO_EMPRESA_LOCAL", p);
    return Pesquisa(std::string(kContasBanco) + "\n   AND UPPER(CC.NOME) LIKE :WordSearch" +
                        filtro + "\n ORDER BY CC.NOME",
                    colunaRetorno, &p);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick(Component*) {
    const Variant codigo = Pesquisa(
        "SELECT /*PRG #6085*/ EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Código\"\n"
        "  FROM VELTA_GER.EMPENHO EM\n"
        "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I') AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
        "   AND UPPER(EM.DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY EM.CODIGO_EMPENHO",
        2);
    if (codigo.IsNullOrEmpty())
        return;
    edtContaContabil.SetText(Texto(codigo));
    // Setting the text from code is not the same as leaving the field, so the exit handler is
    // called to load the description and apply the checks to the chosen code.
    edtContaContabilExit(&edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick(Component*) {
    const Variant especie = Pesquisa(
        "SELECT /*PRG #6085*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO",
        1);
    if (especie.IsNullOrEmpty())
        return;
    edtEspecieCobranca.SetText(Texto(especie));
    // The same exit rules as for typing: the choice clears the account and may fix the bank.
    edtEspecieCobrancaExit(&edtEspecieCobranca);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick(Component*) {
    const Variant banco = Pesquisa(
        "SELECT /*PRG #6085*/ NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
        "  FROM VELTA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME",
        2);
    if (banco.IsNullOrEmpty())
        return;
    // Enter comes before the new text so that OldCodBanco holds the previous bank; otherwise
    // edtBancoExit might compare with an outdated code and miss or invent a change.
    edtBancoEnter(&edtBanco);
    edtBanco.SetText(Texto(banco));
    edtBancoExit(&edtBanco);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(Component*) {
    const Variant conta = pesquisaContaCorrente(5);
    if (!conta.IsNullOrEmpty())
        AplicaConta(conta);
}

// ---- save and undo

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(Component*) {
    // Key of the source title, used by both paths: saving derives the complementary title from it,
    // and undoing also identifies the conversion by it, not by the generated title's key.
    const double titulo = ChaveTitulo();
    db::Database& base = framework::DataBase();
    if (B_Gravar.Caption() == kGravar) {
        db::Params banco;
        banco.CreateParam("BANCO").SetAsFloat(edtBanco.Value());
        if (Primeiro("SELECT 1 FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO", banco).IsNull())
            Recusa(edtBanco, "Banco inválido! Verifique!");
        db::Params conta;
        conta.CreateParam("BANCO").SetAsFloat(edtBanco.Value());
        conta.CreateParam("NUMERO").SetAsString(rtl::Trim(edtContaCorrente.Text()));
        // Repeats the account test because bank and number can part ways after the account was
        // checked: changing the bank does not always change the account. COUNT returns a row even
        // when nothing matches, so the result is 0 and not Null.
        const std::string filtro = FiltroEmpresaConta("CODIGO_EMPRESA_LOCAL", conta);
        if (Primeiro(std::string("SELECT COUNT(*) FROM (") + kContasBanco +
                         "\n   AND CC.NUMERO_CONTA = :NUMERO" + filtro + ") X",
                     conta)
                .AsFloat() == 0)
            Recusa(edtContaCorrente,
                   "Número da conta inválido ou não pertence ao Banco! Verifique!");
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
        p.CreateParam("p_numero_titulo").SetAsString(rtl::Trim(edtTitulo.Text()));
        p.CreateParam("p_conta_contabil").SetAsFloat(edtContaContabil.Value());
        p.CreateParam("p_especie_cobranca").SetAsFloat(edtEspecieCobranca.Value());
        p.CreateParam("p_banco").SetAsFloat(edtBanco.Value());
        // The key resolved by the exit handlers goes to the package; the typed number served only
        // for the check above.
        p.CreateParam("p_conta_corrente").SetAsFloat(v_sequencial_conta_corrente);
        p.CreateParam("p_data_vencimento").SetAsDateTime(edtDataVencimento.Date());
        p.CreateParam("p_origem_processo").SetAsString(v_origem_processo);
        p.CreateParam("p_tipo_valor").SetAsString(cxRadioGroupValor.ItemIndex() == 1 ? "VT" : "VA");
        // The block commits only when the call succeeds.
        base.StartTransaction();
        try {
            base.ExecSQL(
                "begin\n"
                "  velta_fin.pkg_titulo_receber.gera_titulo_complementar(\n"
                "    p_sequencial_titulo_receber => :p_sequencial_titulo_receber,\n"
                "    p_numero_titulo => :p_numero_titulo, p_conta_contabil => :p_conta_contabil,\n"
                "    p_especie_cobranca => :p_especie_cobranca, p_banco => :p_banco,\n"
                "    p_conta_corrente => :p_conta_corrente,\n"
                "    p_data_vencimento => :p_data_vencimento,\n"
                "    p_origem_processo => :p_origem_processo, p_tipo_valor => :p_tipo_valor);\n"
                "end;",
                p);
            base.Commit();
        } catch (...) {
            // Rolls back only while a transaction is still open, so a second error does not hide
            // the first, which is then thrown on to the caller.
            if (base.InTransaction())
                base.Rollback();
            throw;
        }
        // Success is announced from what the database now holds, not from the call having
        // returned. The first row is the newest generated title, and its key goes into the
        // message.
        if (Gerado()) {
            MessageDlg(
                "Conversão realizada com sucesso! Gerado a Chave " +
                    Q_TituloReceberGerado.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString(),
                MsgDlgType::mtInformation, mbOK);
            Estado(true);
        }
        return;
    }
    if (MessageDlg("Deseja realmente desfazer a Conversão do Título?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // A generated title that already has a slip record cannot be undone. When no generated title
    // is found, there is no slip to check and the package is called directly.
    if (Gerado()) {
        Q_VerificaBoleto.Close();
        Q_VerificaBoleto.ParamByName("SEQUENCIAL")
            .SetValue(Q_TituloReceberGerado.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        Q_VerificaBoleto.Open();
        if (!Q_VerificaBoleto.IsEmpty()) {
            MessageDlg("Operação não permitida o boleto já foi impresso!", MsgDlgType::mtError,
                       mbOK);
            return;
        }
    }
    db::Params p;
    p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
    base.StartTransaction();
    try {
        base.ExecSQL(
            "begin\n"
            "  velta_fin.pkg_titulo_receber.exclui_titulo_complementar(\n"
            "    p_sequencial_titulo_receber => :p_sequencial_titulo_receber);\n"
            "end;",
            p);
        base.Commit();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    // The dialog goes back to the save state once the generated title is really gone; if one is
    // still found, the undo state stays.
    if (!Gerado()) {
        MessageDlg("Conversão desfeita com sucesso!", MsgDlgType::mtInformation, mbOK);
        Estado(false);
    }
}

// ---- print and detail

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(
    double ATituloReceber) {
    // Remittance type of the account on the given title. The inner join gives no row for a title
    // without an account, so the result is then empty text, and b_imprimeClick takes the slip
    // engine path.
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(ATituloReceber);
    return Texto(
        Primeiro("SELECT /*PRG #6085*/ CC.TIPO_REMESSA FROM VELTA_FIN.TITULO_RECEBER TR\n"
                 "  JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
                 "    ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
                 " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                 p));
}

// Closes the three queries of the collection service together. Both closing the dialog and the end
// of a print use it, so no rows of an earlier title remain open.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    Q_Obs_Banco.Close();
    Q_SolicitaPlugBoleto.Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(Component*) {
    db::Dataset& titulo = Titulo();
    // Read here but used only at the end, for the slip dialog. It stays false without the detail
    // form or without a parameter row for the company.
    bool descontoAbatimento = false;
    if (TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe) {
        detalhe->Q_ParametrosVenda.Close();
        detalhe->Q_ParametrosVenda.ParamByName("CODIGO_EMPRESA")
            .SetValue(titulo.FieldByName("CODIGO_EMPRESA").Value());
        detalhe->Q_ParametrosVenda.Open();
        descontoAbatimento =
            !detalhe->Q_ParametrosVenda.IsEmpty() &&
            detalhe->Q_ParametrosVenda.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsFloat() == 1;
    }
    if (!Gerado())
        return;
    // From here on the work is on the generated title, not on the one selected in the list.
    const double gerado = Q_TituloReceberGerado.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    Q_VerificaBoleto.Close();
    Q_VerificaBoleto.ParamByName("SEQUENCIAL").SetAsFloat(gerado);
    Q_VerificaBoleto.Open();
    if (!Q_VerificaBoleto.IsEmpty()) {
        const std::string tipo = TipoParametrizacao(gerado);
        if (tipo == "PM" || tipo == "PA") {
            // Closes the service queries on every way out of this block, including an exception
            // from one of the calls below.
            struct Fecha {
                TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& f;
                ~Fecha() { f.fechaQueriesPlugBoleto(); }
            } fecha{*this};
            Q_ParametrosPlugBoleto.Close();
            Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(gerado);
            Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(0);
            // A reprint uses today as the base date, taken without a time part.
            Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(rtl::Date());
            Q_ParametrosPlugBoleto.Open();
            Q_Obs_Banco.Close();
            Q_Obs_Banco.Open();
            IncluiBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
            Q_SolicitaPlugBoleto.Close();
            Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(gerado);
            // Opened after IncluiBoletosPlugBoleto, so that its rows reflect what that call left
            // in the database.
            Q_SolicitaPlugBoleto.Open();
            ImprimeLotePlugBoleto(Q_SolicitaPlugBoleto);
            return;
        }
        // A stored slip of any other remittance type is printed again by the engine, which needs
        // the company set before the call.
        Owned<TF_eDocImpressaoBoleto> motor(Create<TF_eDocImpressaoBoleto>(this));
        motor->Empresa = titulo.FieldByName("CODIGO_EMPRESA").AsFloat();
        motor->ImprimeBoletoGerado(gerado, true);
        return;
    }
    // No stored slip yet: the title slip dialog, when the account and the
    // species are homologated for slips.
    Owned<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(
        Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this));
    // Same choice as in FormShow: the corresponding account wins when there is one. Number and key
    // must come from the same side, because both go to BoletoHomologado.
    const bool correspondente =
        !Q_TituloReceberGerado.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull();
    const double conta =
        Q_TituloReceberGerado
            .FieldByName(correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE")
            .AsFloat();
    const std::string numeroConta =
        Q_TituloReceberGerado.FieldByName(correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA")
            .AsString();
    if (!BoletoHomologado(numeroConta, true,
                          Q_TituloReceberGerado.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                          conta))
        return;
    dialogo->setSequencialTitulo(gerado);
    // With the discount parameter at 1 the dialog fixes the value at "Valor Original" and clears
    // the base date; otherwise the user may choose. The title is set before the dialog is shown.
    dialogo->habilitaOpcaoValorDocumento(descontoAbatimento);
    dialogo->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(Component*) {
    // Refreshes the rows before they are shown; the view has no query of its own and displays the
    // current row, the newest generated title.
    Gerado();
    Owned<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza> visualiza(
        Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this));
    visualiza->Liga(&DS_TituloReceberGerado);
    visualiza->ShowModal();
}

// ---- the read-only view

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    Component* AOwner)
    : TF_Consult_Form5(AOwner, "F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza") {
    // Builds a read-only sheet from a table of caption and column pairs. The columns have to exist
    // in Q_TituloReceberGerado, since the fields are bound by name; no data is needed until Liga()
    // supplies the source.
    SetCaption("Detalhes Título Receber");
    SetPosition(Position::poScreenCenter);
    B_Localiza.SetVisible(false);
    b_detalhe.SetVisible(false);
    b_imprime.SetVisible(false);
    const std::pair<const char*, const char*> campos[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER"},
        {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA"},
        {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
        {"Número", "NUMERO_TITULO"},
        {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
        {"Emitente", "EMITENTE"},
        {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
        {"Empenho", "DESCRICAO_EMPENHO"},
        {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
        {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "NOME_BANCO"},
        {"Conta Corrente", "NOME_CONTA_CORRENTE"},
        {"Emissão", "DATA_EMISSAO"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
        {"Vencimento", "DATA_VENCIMENTO"},
        {"Moeda", "DESCRICAO_INDICE"},
        {"Valor", "VALOR"},
        {"Multa", "MULTA"},
        {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"},
        {"Abatimento", "ABATIMENTO"},
        {"Valor Atualizado", "VALOR_ATUALIZADO"},
        {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
        {"Observação", "DESC_OBSERVACAO"},
    };
    int topo = 48;
    int coluna = 0;
    for (const auto& [legenda, campo] : campos) {
        // Each pair is allocated separately and owned by Campos, so the controls keep their
        // addresses when the vector grows.
        auto c = std::make_unique<TCampoVisualiza>(this, campo);
        const int esquerda = 12 + coluna * 300;
        c->rotulo.SetParent(this);
        c->rotulo.SetCaption(legenda);
        c->rotulo.SetBounds(esquerda, topo + 3, 120, 13);
        c->campo.SetParent(this);
        c->campo.SetBounds(esquerda + 124, topo, 166, 21);
        c->campo.SetReadOnly(true);
        c->campo.SetDataField(campo);
        // The cost object is there but not shown.
        if (std::string(campo) == "DESCRICAO_OBJETO_CUSTO") {
            // A hidden pair takes no place in the grid: coluna is not advanced, so the next field
            // is laid over the same spot and no gap appears.
            c->rotulo.SetVisible(false);
            c->campo.SetVisible(false);
        } else if (++coluna == 2) {
            coluna = 0;
            topo += 26;
        }
        Campos.push_back(std::move(c));
    }
    // The height follows the table: 24 visible fields in two columns make 12 rows, so topo ends at
    // 48 + 12 * 26 = 360 and the form is 430 high.
    SetBounds(0, 0, 616, topo + 70);
}

// Connects all fields to one source, which the caller owns and must keep alive while the form is
// shown. Call it before ShowModal, or the sheet has nothing to display.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Liga(db::DataSource* fonte) {
    for (auto& c : Campos)
        c->campo.SetDataSource(fonte);
}

// Registers both forms under their class names with the form registry.
VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar)
VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza)
