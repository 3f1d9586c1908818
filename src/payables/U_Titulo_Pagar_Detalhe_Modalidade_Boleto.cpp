// The bank-slip pages (barcode or typed line split by the barcode type's
// layout into a grid of fields) and the utility-and-tax pages (amount and
// due date read from the FEBRABAN code) of the modality dialog.

#include "framework/global/CheckDigits.h"
#include "framework/global/CodigoBarrasFebraban.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "payables/ConsultaPagar.h"
#include "payables/LeiauteBoleto.h"
#include "payables/PaginasBoletoBanco.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/Dialogs.h"

#include <optional>

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// Fills the current payment row from a payment code entered on the page of the row's bank. The
// bank and, for bank 237, the CNAB layout pick a page entry, and the two Liga methods hang
// handlers on the controls that entry names. A code is checked first, then split into the row's
// fields; for bank slips the grid is then rebuilt from the row. The handlers share the row given
// by Linha(), which may be null, the grid Q_Grid and a few members that remember the last bank and
// code. VigiaCodigoBarra on entering a barcode edit is paired with SoltaCodigoBarra on leaving it.
constexpr const char* kAdvertencia = ".:: Advertência ::.";
constexpr const char* kSemBanco = "Informe o banco do fornecedor/pagamento para continuar!";
constexpr Word kEnter = 13;
constexpr Word kF3 = 114;

// Does nothing for a control that is not a window control or cannot take the focus now, so callers
// need not test for it.
void Foca(Control& c) {
    auto* w = dynamic_cast<WinControl*>(&c);
    if (w != nullptr && w->CanFocus())
        w->SetFocus();
}

void Erro(const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONERROR);
}

bool EmEdicaoLinha(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

// Only bank 237 has two layouts: exactly "CNAB 240" gives 1 and any other text, empty included,
// gives 0. Other banks give -1, the value their bank-slip page entries must carry to be found.
int Leiaute(int banco, const std::string& leiaute_pagfor) {
    return banco == 237 ? (leiaute_pagfor == "CNAB 240" ? 1 : 0) : -1;
}

// A code entered on `entrada` checked by the one FEBRABAN check: its 44-digit
// barcode, or nothing after the refusal's box with the focus back on the
// edit (the row untouched).
std::optional<std::string> CodigoConferido(const std::string& texto, EntradaCodigoPagamento entrada,
                                           bool linhaDigitavel, Control& edit) {
    // Only rtl::Exception counts as a refusal of the code; an error of another type passes through
    // to the caller.
    try {
        return ConfereCodigoPagamento(texto, entrada, linhaDigitavel);
    } catch (const rtl::Exception& e) {
        Erro(e.Message());
        Foca(edit);
        return std::nullopt;
    }
}

// The title's issue date (0 when there is none).
rtl::TDateTime EmissaoDoTitulo(const TF_Titulo_Pagar_Detalhe* d) {
    // The date is read from the list window's query, not from the payment row. No detail, no list,
    // a closed query, a missing column and a null date all end as 0.
    const TF_Titulo_Pagar* lista = d != nullptr ? d->Lista() : nullptr;
    if (lista == nullptr || !lista->Q_TituloPagar.Active())
        return 0;
    const db::Field* f = lista->Q_TituloPagar.FindField("DATA_EMISSAO");
    return f != nullptr && !f->IsNull() ? f->AsDateTime() : 0;
}

}  // namespace

// Gives the first entry whose bank and layout both match, or null when the bank has no bank-slip
// page. It is looked up again at each call, so a change of bank or of leiaute_pagfor takes effect
// at once.
const PaginaBoletoBanco* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBoletoDoBanco() const {
    const int banco = BancoDaLinha();
    const int leiaute = Leiaute(banco, leiaute_pagfor);
    for (const PaginaBoletoBanco& p : PaginasBoletoBanco())
        if (p.banco == banco && p.leiaute == leiaute)
            return &p;
    return nullptr;
}

const PaginaContaTributoBanco* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaContaTributoDoBanco()
    const {
    const int banco = BancoDaLinha();
    const int leiaute = Leiaute(banco, leiaute_pagfor);
    // Banks other than 237 match on the bank alone. For 237 an entry with layout 1 matches under
    // either layout: with leiaute 0, entries 0 and 1 both fit and the earlier one in the table
    // wins.
    for (const PaginaContaTributoBanco& p : PaginasContaTributoBanco())
        if (p.banco == banco && (banco != 237 || p.leiaute == leiaute || p.leiaute == 1))
            return &p;
    return nullptr;
}

// The handlers keep a reference to p, not a copy, so the page entry must live as long as the
// controls do.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPaginaBoleto(const PaginaBoletoBanco& p) {
    auto& codigo = Controle<Edit>(p.codigo);
    // A refused code keeps Enter: the focus stays on the edit.
    codigo.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == kEnter && !DivideCodigoDaPagina())
            Key = 0;
    };
    codigo.OnExit = [this, &p](Component*) { SaidaCodigoBoleto(p); };
    // The layout group: the label takes the chosen item, the grid is rebuilt.
    const char* grupoLido = p.grupoClique != nullptr ? p.grupoClique : p.grupo;
    // A page may have its click read another group and write another label than its own, through
    // grupoClique and rotuloClique. The handler is still attached to p.grupo.
    const char* rotulo = p.rotuloClique != nullptr ? p.rotuloClique : p.rotulo;
    Controle<RadioGroup>(p.grupo).OnClick = [this, grupoLido, rotulo, &p](Component*) {
        auto& g = Controle<RadioGroup>(grupoLido);
        if (g.ItemIndex() >= 0)
            Controle<Label>(rotulo).SetCaption(g.Items()[g.ItemIndex()]);
        db::Dataset* q = Linha();
        // The older Bradesco page runs its payee-bank look-up when it has a
        // bank; that look-up is the bank register's hand-off (not here).
        if (p.banco == 237 && p.leiaute == 0 && q != nullptr &&
            !q->FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull())
            return;
        MontaGradeBoleto();
    };
    Controle<DBEdit>(p.tipo).OnExit = [this, &p](Component*) { SaidaTipoCodBar(p); };
    Controle<DBEdit>(p.bancoForn).OnExit = [this, &p](Component*) {
        SaidaBancoFornecedorBoleto(p);
    };
    // F3 in the type edit acts as the search button, and only while that button is enabled.
    Controle<DBEdit>(p.tipo).OnKeyDown = [this, &p](Component*, Word& Key, ShiftState) {
        if (Key == kF3 && Controle<SpeedButton>(p.psqTipo).Enabled())
            Controle<SpeedButton>(p.psqTipo).Click();
    };
    Controle<SpeedButton>(p.psqTipo).OnClick = [this, &p](Component*) { PesquisaTipoCodBar(p); };
    Controle<DBEdit>(p.valor).OnExit = [this](Component*) { SetaValorCampoBoleto(false); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    DivideCodigoDaPagina();
}

// Returns false only when the code was refused, after the message and with the focus sent back to
// the edit. No page, no row or no code also gives true, so Enter and leaving the edit are not
// blocked when there is nothing to split.
bool TF_Titulo_Pagar_Detalhe_Modalidade::DivideCodigoDaPagina() {
    const PaginaBoletoBanco* p = PaginaBoletoDoBanco();
    db::Dataset* q = Linha();
    if (p == nullptr || q == nullptr)
        return true;
    auto& edit = Controle<Edit>(p->codigo);
    std::string texto = edit.Text();
    // Trimmed before the empty test, so for bank 745 a text of spaces alone counts as no code.
    if (p->banco == 745)
        texto = rtl::Trim(texto);
    if (texto.empty() || texto == "!")
        return true;
    // Item 1 means the typed line and any other item the barcode. The same index also chooses
    // which layout LeLeiauteBoleto reads.
    const int tipo = Controle<RadioGroup>(p->grupo).ItemIndex();
    // Nothing reaches the row before every check digit agrees.
    if (!CodigoConferido(texto, EntradaCodigoPagamento::Boleto, tipo == 1, edit))
        return false;
    try {
        const LeiauteBoleto leiaute = LeLeiauteBoleto(
            framework::DataBase(), NumeroDe(q->FieldByName("ID_TIPO_CODBAR").Value()), tipo);
        DivideCodigoBoleto(leiaute, texto, *q);
    } catch (const ERecusaLeiauteBoleto& e) {
        // The grid is rebuilt on a refusal too, so that it shows what the row holds at that
        // moment.
        Erro(e.Message());
        MontaGradeBoleto();
        Foca(edit);
        return false;
    } catch (...) {
        // Other errors are not turned into a refusal: the grid is brought up to date and the error
        // goes on unchanged.
        MontaGradeBoleto();
        throw;
    }
    MontaGradeBoleto();
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoBoleto(const PaginaBoletoBanco& p) {
    db::Dataset* q = Linha();
    if (q == nullptr)
        return;
    auto& edit = Controle<Edit>(p.codigo);
    const std::string texto = edit.Text();
    const bool linhaDigitavel = Controle<RadioGroup>(p.grupo).ItemIndex() == 1;
    // The check runs only while the row's modality is one of the page's own codes.
    if (CodigoIgual(p.codigos, q->FieldByName("MODALIDADE_PAGAMENTO").AsString()) &&
        !texto.empty()) {
        // A refusal keeps the focus on the edit.
        const auto codigo =
            CodigoConferido(texto, EntradaCodigoPagamento::Boleto, linhaDigitavel, edit);
        // Abort does not return, so the code below can be read without another test.
        if (!codigo)
            rtl::Abort();
        // What is stored is the 44-digit barcode given back by the check, even when the user
        // entered the typed line.
        if (p.santander)
            q->FieldByName("CODIGO_BARRA_BOLETO").SetAsString(*codigo);
    }
    // Leaving the edit splits only a typed line; a barcode is split by Enter, through the edit's
    // OnKeyDown.
    if (linhaDigitavel && !DivideCodigoDaPagina())
        rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGradeBoleto() {
    const PaginaBoletoBanco* p = PaginaBoletoDoBanco();
    db::Dataset* q = Linha();
    if (p == nullptr || q == nullptr || Q_Grid == nullptr)
        return;
    // A row without a barcode type has no layout to show, and the grid keeps its present rows.
    const std::string tipo = rtl::Trim(q->FieldByName("ID_TIPO_CODBAR").AsString());
    if (tipo.empty())
        return;
    const auto campos = LeCamposGradeBoleto(framework::DataBase(),
                                            NumeroDe(q->FieldByName("ID_TIPO_CODBAR").Value()),
                                            Controle<RadioGroup>(p->grupo).ItemIndex());
    // The grid's own rows are written while it is built, not by a person.
    auto antesInserir = std::move(Q_Grid->BeforeInsert);
    // The handlers are moved out and then set to null explicitly, because a moved-from handler is
    // not guaranteed to be empty.
    auto antesRolar = std::move(Q_Grid->BeforeScroll);
    auto aposRolar = std::move(Q_Grid->AfterScroll);
    Q_Grid->BeforeInsert = nullptr;
    Q_Grid->BeforeScroll = nullptr;
    Q_Grid->AfterScroll = nullptr;
    // Must run exactly once on each way out: it moves the saved handlers back, so a second call
    // would install whatever the first one left behind.
    const auto devolve = [&] {
        Q_Grid->BeforeInsert = std::move(antesInserir);
        Q_Grid->BeforeScroll = std::move(antesRolar);
        Q_Grid->AfterScroll = std::move(aposRolar);
    };
    try {
        // The namespace is needed here: the plain name would find this member function, which
        // takes no arguments.
        payables::MontaGradeBoleto(*Q_Grid, campos, *q);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    db::Dataset* q = Linha();
    if (q == nullptr || Q_Grid == nullptr)
        return;
    // The scroll handlers are off while GravaGradeBoleto works on the grid, so its moves between
    // rows do not set them off. BeforeInsert is left in place, unlike in MontaGradeBoleto.
    auto antesRolar = std::move(Q_Grid->BeforeScroll);
    auto aposRolar = std::move(Q_Grid->AfterScroll);
    Q_Grid->BeforeScroll = nullptr;
    Q_Grid->AfterScroll = nullptr;
    try {
        GravaGradeBoleto(*Q_Grid, *q, todosCampos);
    } catch (...) {
        // Put back on the error path as well; otherwise the grid would stay without its scroll
        // handlers after one failed write.
        Q_Grid->BeforeScroll = std::move(antesRolar);
        Q_Grid->AfterScroll = std::move(aposRolar);
        throw;
    }
    Q_Grid->BeforeScroll = std::move(antesRolar);
    Q_Grid->AfterScroll = std::move(aposRolar);
}

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double banco) {
    // When a bank has several types marked as default, the order puts the lowest id first. The
    // caller takes only a result above zero as a type found.
    return NumeroDe(
        ValorPagar("SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM VELTA_FIN.TIPO_CODBAR"
                   " WHERE CODIGO_BANCO = :codigo_banco AND CODIGO_BARRA_PADRAO = 1"
                   " ORDER BY ID_TIPO_CODBAR",
                   {{"codigo_banco", rtl::Variant(banco)}}));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoCodBar(const PaginaBoletoBanco& p) {
    db::Dataset* q = Linha();
    if (q == nullptr)
        return;
    if (q->FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull()) {
        // The message box and the move of focus can fire this exit again. The flag makes that
        // nested call return at once instead of showing a second warning.
        if (saindoTipo_)
            return;
        saindoTipo_ = true;
        try {
            MessageBox(kSemBanco, kAdvertencia, MB_OK | MB_ICONWARNING);
            Foca(ControleBanco(p.bancoForn));
        } catch (...) {
            // Without this reset an error would leave the flag set, and later exits without a
            // payee bank would give no warning.
            saindoTipo_ = false;
            throw;
        }
        saindoTipo_ = false;
        return;
    }
    std::string descricao;
    try {
        // Looked up by type and payee bank together, so a type that belongs to another bank gets
        // no description.
        descricao = rtl::VarToStr(ValorPagar(
            "SELECT /*PRG #6018 */ DESCRICAO FROM VELTA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR ="
            " :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco",
            {{"id_tipo_codbar", rtl::Variant(NumeroDe(q->FieldByName("ID_TIPO_CODBAR").Value()))},
             {"codigo_banco",
              rtl::Variant(NumeroDe(q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value()))}}));
    } catch (const rtl::Exception&) {
        // The older tabs show no description when the look-up fails.
    }
    // Set even when the look-up found nothing, so that the description of the previous type does
    // not stay on the page.
    Controle<Label>(p.lblTipo).SetCaption(descricao);
    MontaGradeBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedorBoleto(const PaginaBoletoBanco& p) {
    db::Dataset* q = Linha();
    if (q == nullptr)
        return;
    const rtl::Variant banco = q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
    // 1.
    std::string nome;
    const auto le = [&] {
        nome =
            rtl::VarToStr(RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco));
    };
    // On pages with erroBancoNaoCapturado a failed look-up leaves this method here, before the
    // label and the barcode type are touched.
    if (p.erroBancoNaoCapturado) {
        le();
    } else {
        try {
            le();
        } catch (const rtl::Exception&) {
            // These pages show no name when the look-up fails.
        }
    }
    if (p.nomeBanco != nullptr)
        Controle<Label>(p.nomeBanco).SetCaption(nome);
    // Only the CNAB 240 page of bank 237 reports an unknown bank; a blank bank is not reported.
    // The steps below still run after the message.
    if (p.banco == 237 && p.leiaute == 1 && nome.empty() && !banco.IsNull()) {
        MessageBox("Banco não encontrado. Verifique!", kAdvertencia, MB_OK | MB_ICONERROR);
        Foca(ControleBanco(p.bancoForn));
    }
    // Without a payee bank there is nothing to split: the barcode type's
    // exit would only send the focus back to the edit being left.
    if (banco.IsNull())
        return;
    // 2.
    const double codigo = NumeroDe(banco);
    const bool digitado = !rtl::Trim(Controle<DBEdit>(p.bancoForn).Text()).empty();
    // The default type is looked up for a newly typed bank or a row with no type. If NovoCodBanco
    // is 341 and 237 is typed, the default of 237 is sought; leaving the edit again with 237 keeps
    // a type chosen by hand meanwhile.
    if ((digitado && codigo != NovoCodBanco) || q->FieldByName("ID_TIPO_CODBAR").IsNull()) {
        const double tipo = TipoCodBarPadrao(codigo);
        // Remembered even when the bank has no default type, so the row's present type is not
        // questioned again for the same bank.
        NovoCodBanco = codigo;
        if (tipo > 0) {
            q->FieldByName("ID_TIPO_CODBAR").SetAsFloat(tipo);
            SaidaTipoCodBar(p);
        }
    }
    // 3.
    SaidaTipoCodBar(p);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const PaginaBoletoBanco& p) {
    db::Dataset* q = Linha();
    Foca(ControleBanco(p.tipo));
    if (q == nullptr)
        return;
    // The search lists only the types of the payee bank, so without one the user is sent to fill
    // it in first.
    if (q->FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull()) {
        Foca(ControleBanco(p.bancoForn));
        return;
    }
    if (F_PesquisaGlobal == nullptr)
        return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\" FROM"
        " VELTA_FIN.TIPO_CODBAR WHERE Codigo_Banco = :codigo_banco AND descricao like"
        " :WordSearch");
    F_PesquisaGlobal->Query.ParamByName("codigo_banco")
        .SetAsFloat(NumeroDe(q->FieldByName("CODIGO_BANCO_FORNECEDOR").Value()));
    // The second column of the query, id_tipo_codbar, is the value handed back; the description is
    // only what the user searches by.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant v = F_PesquisaGlobal->Open();
    // Nothing chosen leaves the row as it was, and it is not put into edit.
    if (v.IsNullOrEmpty())
        return;
    if (!EmEdicaoLinha(*q))
        q->Edit();
    q->FieldByName("ID_TIPO_CODBAR").SetAsFloat(NumeroDe(v));
    // The type was set by code, not by leaving its edit, so the exit is run here to refresh the
    // description and the grid.
    SaidaTipoCodBar(p);
}

// ---------------------------------------------------------------- utility and tax slips

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPaginaContaTributo(const PaginaContaTributoBanco& p) {
    // The bound edit writes the row when left: the code is checked before.
    auto& codigo = Controle<DBEdit>(p.codigo);
    codigo.OnEnter = [this](Component*) { VigiaCodigoBarra(EntradaCodigoPagamento::ContaTributo); };
    // The check comes off the field first, because SaidaCodigoContaTributo may abort and would
    // otherwise leave it there.
    codigo.OnExit = [this, &p](Component*) {
        SoltaCodigoBarra();
        SaidaCodigoContaTributo(p);
    };
    for (const char* b : p.blocos)
        Controle<DBEdit>(b).OnExit = [this, &p](Component* s) { SaidaBlocoContaTributo(p, s); };
    Controle<RadioGroup>(p.grupo).OnClick = [this, &p](Component*) {
        // With no item chosen the index is not 1, so the page falls back to barcode entry.
        AjustaEntradaContaTributo(Controle<RadioGroup>(p.grupo).ItemIndex() == 1 ? "L" : "B");
    };
    Controle<SpeedButton>(p.limpaCodigo).OnClick = [this, &p](Component*) {
        auto& e = Controle<DBEdit>(p.codigo);
        db::Dataset* q = Linha();
        // The field is cleared only if the row is already being edited; this button does not start
        // an edit by itself.
        if (q != nullptr && EmEdicaoLinha(*q))
            q->FieldByName("CODIGO_BARRA_BOLETO").Clear();
        e.SetText("");
        Foca(e);
    };
    Controle<SpeedButton>(p.limpaBlocos).OnClick = [this, &p](Component*) {
        db::Dataset* q = Linha();
        if (q != nullptr && EmEdicaoLinha(*q)) {
            q->FieldByName("LINHA_DIGITAVEL_BOLETO").Clear();
            for (int b = 1; b <= 4; ++b)
                q->FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(b)).Clear();
        }
        for (const char* b : p.blocos)
            Controle<DBEdit>(b).SetText("");
    };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaEntradaContaTributo(const std::string& Tipo) {
    const PaginaContaTributoBanco* p = PaginaContaTributoDoBanco();
    db::Dataset* q = Linha();
    if (p == nullptr || q == nullptr)
        return;
    // Exactly one way of entry is open at a time: "B" opens the barcode edit and locks the blocks,
    // any other value does the reverse.
    const bool barra = Tipo == "B";
    Controle<DBEdit>(p->codigo).SetReadOnly(!barra);
    for (const char* b : p->blocos)
        Controle<DBEdit>(b).SetReadOnly(barra);
    // The due date can be typed only when the stored code carries none. The issue date is passed
    // along to help decide that.
    Controle<DBEdit>(p->vencimento)
        .SetReadOnly(CodBarTemVencimento(q->FieldByName("CODIGO_BARRA_BOLETO").AsString(),
                                         EmissaoDoTitulo(Detalhe())));
    // Locked in both ways of entry, as GravaContaTributo fills the amount from the code.
    Controle<DBEdit>(p->valor).SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoContaTributo(const PaginaContaTributoBanco& p) {
    db::Dataset* q = Linha();
    auto& edit = Controle<DBEdit>(p.codigo);
    if (q == nullptr || edit.Text().empty())
        return;
    TCodBarFEBRABAN c;
    try {
        // The parts go into a local first, so a refused code changes none of the columns written
        // by GravaContaTributo.
        c = DecompoeCodBarFEBRABAN(edit.Text(), EmissaoDoTitulo(Detalhe()));
    } catch (const rtl::Exception& e) {
        Erro(e.Message());
        rtl::Abort();  // the focus stays on the edit
    }
    GravaContaTributo(c, p.santander);
    // A zero date means that the code has no due date, and the user may then type it.
    Controle<DBEdit>(p.vencimento).SetReadOnly(c.DataVencimento > 0);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::GravaContaTributo(const TCodBarFEBRABAN& c,
                                                           bool santander) {
    // Callers must have made sure that there is a current row; it is not tested here.
    db::Dataset& q = *Linha();
    if (!EmEdicaoLinha(q))
        q.Edit();
    // Without a date in the code, the due date already on the row is kept.
    if (c.DataVencimento > 0)
        q.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsDateTime(c.DataVencimento);
    const std::string* blocos[] = {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2,
                                   &c.linhaDigitavelBloco3, &c.linhaDigitavelBloco4};
    for (int b = 0; b < 4; ++b)
        q.FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(b + 1)).SetAsString(*blocos[b]);
    q.FieldByName("LINHA_DIGITAVEL_BOLETO").SetAsString(c.LinhaDigitavel());
    q.FieldByName("VALOR").SetAsFloat(c.Valor.ToDouble());
    if (santander)
        q.FieldByName("VALOR_DOCUMENTO").SetAsFloat(c.Valor.ToDouble());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::VigiaCodigoBarra(EntradaCodigoPagamento entrada) {
    db::Dataset* q = Linha();
    db::Field* f = q != nullptr && q->Active() ? q->FindField("CODIGO_BARRA_BOLETO") : nullptr;
    if (f == nullptr)
        return;
    // Kept so that SaidaCodigoBarraGeral can tell a new code from an edit merely visited.
    codigoAoEntrar_ = f->AsString();
    // The check sits on the field, so it runs before a new text is accepted, until
    // SoltaCodigoBarra removes it. Empty text passes, which lets the user erase the code.
    f->OnValidate = [entrada](db::Field&, std::string_view texto) {
        if (texto.empty())
            return;
        try {
            ConfereCodigoPagamento(texto, entrada, false);
        } catch (const rtl::Exception& e) {
            Erro(e.Message());
            rtl::Abort();
        }
    };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SoltaCodigoBarra() {
    db::Dataset* q = Linha();
    // Harmless when no check was set: a missing row, closed dataset or missing column is skipped.
    if (db::Field* f = q != nullptr && q->Active() ? q->FindField("CODIGO_BARRA_BOLETO") : nullptr)
        f->OnValidate = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoBarraGeral() {
    SoltaCodigoBarra();
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active())
        return;
    const std::string codigo = q->FieldByName("CODIGO_BARRA_BOLETO").AsString();
    // An unchanged code leaves the row alone, so values corrected by hand are not overwritten by
    // just passing through the edit.
    if (codigo.empty() || codigo == codigoAoEntrar_)
        return;
    // A new code: the columns taken from the code come from it, never from
    // the code it replaces.
    if (codigo.front() == '8') {
        GravaContaTributo(DecompoeCodBarFEBRABAN(codigo, EmissaoDoTitulo(Detalhe())),
                          BancoDaLinha() == 33);
        return;
    }
    if (!EmEdicaoLinha(*q))
        q->Edit();
    // Cut by position in the 44-digit barcode, counting from 0: currency at 3, check digit at 4,
    // due factor at 5 to 8, amount at 9 to 18 and free field from 19 on.
    q->FieldByName("MOEDA").SetAsString(codigo.substr(3, 1));
    q->FieldByName("DIGITO_CODIGO_BARRA").SetAsString(codigo.substr(4, 1));
    q->FieldByName("FATOR_VENCIMENTO").SetAsString(codigo.substr(5, 4));
    // The ten digits are cents: "0000012345" becomes 12345 cents, that is 123.45.
    q->FieldByName("VALOR_DOCUMENTO")
        .SetAsFloat(rtl::Currency::FromCents(std::stoll(codigo.substr(9, 10))).ToDouble());
    q->FieldByName("CAMPO_LIVRE").SetAsString(codigo.substr(19));
    q->FieldByName("LINHA_DIGITAVEL_BOLETO").SetAsString(CodBarParaLinhaDigitavel(codigo));
    // The four blocks belong to utility and tax codes; clearing them keeps those of a replaced
    // code off a bank slip.
    for (int b = 1; b <= 4; ++b)
        q->FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(b)).Clear();
    // The barcode type's own layout, when the row has one, as on the page.
    if (PaginaBoletoDoBanco() == nullptr || q->FieldByName("ID_TIPO_CODBAR").IsNull())
        return;
    // Layout 0, the barcode one, whatever the page's group shows, because the text split here is
    // the barcode from the row.
    DivideCodigoBoleto(LeLeiauteBoleto(framework::DataBase(),
                                       NumeroDe(q->FieldByName("ID_TIPO_CODBAR").Value()), 0),
                       codigo, *q);
    MontaGradeBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoContaTributo(const PaginaContaTributoBanco& p,
                                                                Component* bloco) {
    db::Dataset* q = Linha();
    auto* saiu = dynamic_cast<DBEdit*>(bloco);
    if (q == nullptr || saiu == nullptr)
        return;
    // 1.
    if (Controle<RadioGroup>(p.grupo).ItemIndex() != 1 || saiu->Text().empty())
        return;
    const std::string texto = saiu->Text();
    // 2.
    if (rtl::Utf8Length(texto) != 12) {
        MessageBox(
            "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor "
            "verifique.",
            kAdvertencia, MB_OK | MB_ICONWARNING);
        Foca(*saiu);
        return;
    }
    // 3.
    const std::string primeiro = Controle<DBEdit>(p.blocos[0]).Text();
    // The check digit rule for every block is taken from block 1, so the others cannot be checked
    // until it is complete.
    if (rtl::Utf8Length(primeiro) < 12) {
        MessageBox(
            "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
            "Por favor verifique.",
            kAdvertencia, MB_OK | MB_ICONWARNING);
        Foca(*saiu);
        return;
    }
    // 4.
    if (!BlocoArrecadacaoConfere(texto, ModuloArrecadacao(primeiro))) {
        Erro("Atenção! Dígito Verificardo não confere!");
        Foca(*saiu);
        return;
    }
    // 5. The whole line is checked before its barcode reaches the row.
    std::string linha;
    for (const char* b : p.blocos)
        linha += Controle<DBEdit>(b).Text();
    // Four blocks of 12 make 48. With only two filled the length is 24, and the method waits
    // quietly for the rest.
    if (rtl::Utf8Length(linha) != 48)
        return;
    const auto codigo = CodigoConferido(linha, EntradaCodigoPagamento::ContaTributo, true, *saiu);
    // CodigoConferido has already shown the message and put the focus back on the block just left.
    if (!codigo)
        return;
    if (!EmEdicaoLinha(*q))
        q->Edit();
    q->FieldByName("CODIGO_BARRA_BOLETO").SetAsString(*codigo);
    // From here the typed line follows the same path as a barcode, which fills the due date, the
    // amount and the blocks.
    SaidaCodigoContaTributo(p);
}
