// The one engine of the bank tables: picks the row of a modality code,
// applies its pages, panels, captions and values, then the enabling lists.

#include "payables/RegrasBancoModalidade.h"

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::payables {

namespace {

constexpr const char* kLegendaTributo = "Tributos e Impostos SEM código de barras - ";

ui::Control& Controle(const AmbienteRegras& a, std::string_view nome) {
    auto* c = a.form != nullptr ? a.form->Find<ui::Control>(nome) : nullptr;
    if (c == nullptr)
        throw rtl::Exception("Controle não encontrado: " + std::string(nome));
    return *c;
}

bool Sim(const char* valor) {
    return valor != nullptr && std::string_view(valor) == "1";
}

double Numero(const db::Field& f) {
    const std::string t = rtl::Trim(f.AsString());
    return t.empty() ? 0 : rtl::StrToFloatDef(t, 0);
}

bool ComFGTS(const db::Dataset& linha) {
    return Numero(linha.FieldByName("PAGAMENTO_FGTS")) == 1;
}

void MostraTributos(const RegrasBanco& r, const char* tributos, AmbienteRegras& a) {
    const std::string_view t(tributos);
    const bool soOcultar = !t.empty() && t[0] == '-';
    const bool fgts = ComFGTS(*a.linha);
    for (const PainelTributo& p : r.tributos) {
        const bool citado = t.find(p.tipo) != std::string_view::npos;
        if (soOcultar) {
            if (citado)
                Controle(a, p.painel).SetVisible(false);
            continue;
        }
        bool visivel = citado;
        if (p.tipo == 'F' && t.find('f') != std::string_view::npos)
            visivel = fgts;
        Controle(a, p.painel).SetVisible(visivel);
    }
}

void Favorecido(const char* nome, char estado, AmbienteRegras& a) {
    if (nome != nullptr && (estado == '1' || estado == '0'))
        Controle(a, nome).SetVisible(estado == '1');
}

}  // namespace

bool CodigoNaLista(std::string_view lista, std::string_view codigo) {
    return !codigo.empty() && lista.find(codigo) != std::string_view::npos;
}

bool CodigoIgual(std::string_view lista, std::string_view codigo) {
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        std::size_t fim = lista.find(',', inicio);
        if (fim == std::string_view::npos)
            fim = lista.size();
        if (rtl::Trim(lista.substr(inicio, fim - inicio)) == codigo)
            return true;
        inicio = fim + 1;
    }
    return false;
}

void AplicaAjuste(const Ajuste& j, AmbienteRegras& a) {
    const std::string_view nome(j.controle);
    const std::size_t botao = nome.find('#');
    if (botao != std::string_view::npos) {
        Controle(a, nome.substr(0, botao));  // the group must exist
        if (a.habilitaBotao)
            a.habilitaBotao(std::string(nome.substr(0, botao)),
                            std::stoi(std::string(nome.substr(botao + 1))), Sim(j.valor));
        return;
    }
    ui::Control& c = Controle(a, nome);
    switch (j.prop) {
        case Prop::Visivel:
            c.SetVisible(Sim(j.valor));
            break;
        case Prop::Habilitado:
            c.SetEnabled(Sim(j.valor));
            break;
        case Prop::Editavel:
            if (auto* e = dynamic_cast<ui::DBEdit*>(&c)) {
                e->SetReadOnly(!Sim(j.valor));
                e->SetColor(Sim(j.valor) ? ui::clWindow : ui::clMenu);
            } else if (auto* g = dynamic_cast<ui::DBRadioGroup*>(&c)) {
                g->SetReadOnly(!Sim(j.valor));
            } else if (auto* m = dynamic_cast<ui::DBMemo*>(&c)) {
                m->SetReadOnly(!Sim(j.valor));
            }
            break;
        case Prop::AbaVisivel:
            if (auto* t = dynamic_cast<ui::TabSheet*>(&c))
                t->SetTabVisible(Sim(j.valor));
            break;
        case Prop::Legenda:
            if (auto* l = dynamic_cast<ui::Label*>(&c))
                l->SetCaption(j.valor);
            else if (auto* t = dynamic_cast<ui::TabSheet*>(&c))
                t->SetCaption(j.valor);
            break;
        case Prop::Item:
            if (auto* g = dynamic_cast<ui::DBRadioGroup*>(&c)) {
                // The choice is the group's value in the row.
                const int i = std::stoi(j.valor);
                g->SetItemIndex(i);
                if (a.linha != nullptr && !g->DataField().empty() && i < g->Values().Count())
                    a.linha->FieldByName(g->DataField()).SetAsString(g->Values()[i]);
            } else if (auto* r = dynamic_cast<ui::CustomRadioGroup*>(&c)) {
                r->SetItemIndex(std::stoi(j.valor));
            }
            break;
        case Prop::PaginaAtiva:
            if (auto* p = dynamic_cast<ui::PageControl*>(&c))
                p->SetActivePage(&dynamic_cast<ui::TabSheet&>(Controle(a, j.valor)));
            break;
        case Prop::VisivelSeOutroBanco: {
            const db::Field& banco = a.linha->FieldByName("CODIGO_BANCO_FORNECEDOR");
            c.SetVisible(!banco.IsNull() && Numero(banco) != std::stod(j.valor));
            break;
        }
    }
}

void AplicaEscrita(const Escrita& e, db::Dataset& linha) {
    db::Field& f = linha.FieldByName(e.coluna);
    const bool nova = linha.State() == db::DatasetState::Insert;
    switch (e.quando) {
        case Quando::Sempre:
            break;
        case Quando::NovaLinha:
            if (!nova)
                return;
            break;
        case Quando::SemFGTS:
            if (ComFGTS(linha))
                return;
            break;
        case Quando::NovaLinhaSemFGTS:
            if (!nova || ComFGTS(linha))
                return;
            break;
        case Quando::SeVazio:
            if (!f.IsNull())
                return;
            break;
        case Quando::SeIgual:
            if (f.AsString() != e.igual)
                return;
            break;
    }
    switch (e.como) {
        case Escreve::Texto:
            f.SetAsString(e.valor);
            break;
        case Escreve::Numero:
            f.SetAsFloat(std::stod(e.valor));
            break;
        case Escreve::Nulo:
            f.Clear();
            break;
        case Escreve::Vazio:
            f.SetAsString("");
            break;
    }
}

const RegrasBanco* RegrasDoBanco(int banco, const std::string& leiaute_pagfor) {
    const int leiaute = banco == 237 ? (leiaute_pagfor == "CNAB 240" ? 1 : 0) : -1;
    for (const RegrasBanco& r : TabelasRegrasBanco())
        if (r.banco == banco && r.leiaute == leiaute)
            return &r;
    return nullptr;
}

const FormasBanco* FormasDoBanco(int banco, const std::string& leiaute_pagfor) {
    const int leiaute = banco == 237 ? (leiaute_pagfor == "CNAB 240" ? 1 : 0) : -1;
    for (const FormasBanco& f : TabelasFormasBanco())
        if (f.banco == banco && f.leiaute == leiaute)
            return &f;
    return nullptr;
}

void AplicaRegrasBanco(const RegrasBanco& r, AmbienteRegras& a) {
    db::Dataset& linha = *a.linha;
    const std::string codigo = linha.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    const LinhaRegraBanco* escolhida = nullptr;
    for (const LinhaRegraBanco& l : r.linhas)
        if (CodigoIgual(l.codigos, codigo)) {
            escolhida = &l;
            break;
        }
    if (escolhida != nullptr) {
        const LinhaRegraBanco& l = *escolhida;
        auto& paginas = dynamic_cast<ui::PageControl&>(Controle(a, r.paginas));
        ui::TabSheet* ativa = nullptr;
        if (l.pagina != nullptr) {
            ativa = &dynamic_cast<ui::TabSheet&>(Controle(a, l.pagina));
            paginas.SetActivePage(ativa);
        }
        const std::string_view abas(l.abas);
        for (std::size_t i = 0; i < abas.size() && i < r.abasPagina.size(); ++i) {
            auto& aba = dynamic_cast<ui::TabSheet&>(Controle(a, r.abasPagina[i]));
            if (abas[i] == '1' || abas[i] == '0')
                aba.SetTabVisible(abas[i] == '1');
            else if (abas[i] == 'F')
                aba.SetTabVisible(ComFGTS(linha));
        }
        const std::string_view fav(l.favorecido);
        Favorecido(r.blocoFavorecido, fav.size() > 0 ? fav[0] : '-', a);
        Favorecido(r.documentoFavorecido, fav.size() > 1 ? fav[1] : '-', a);
        if (l.tributos != nullptr)
            MostraTributos(r, l.tributos, a);
        if (l.legendaExercicio != nullptr && r.rotuloExercicio != nullptr)
            dynamic_cast<ui::Label&>(Controle(a, r.rotuloExercicio)).SetCaption(l.legendaExercicio);
        if (l.legendaPagina != nullptr && ativa != nullptr) {
            const std::string_view lp(l.legendaPagina);
            ativa->SetCaption(lp == "@"   ? a.descricao
                              : lp == "#" ? kLegendaTributo + a.descricao
                                          : std::string(lp));
        }
        for (const Ajuste& j : l.ajustes)
            AplicaAjuste(j, a);
        for (const Escrita& e : l.escritas)
            AplicaEscrita(e, linha);
        if (l.observacao)
            a.observacao = true;
        if (l.entradaConta != 0 && a.entradaContaTributo)
            a.entradaContaTributo(std::string(1, l.entradaConta));
        if (l.grade && a.montaGrade)
            a.montaGrade();
    }
    for (const Habilitacao& h : r.habilitacoes) {
        const bool naLista = codigo.empty() ? h.vazio : CodigoNaLista(h.lista, codigo);
        bool valor = h.regra == Regra::Exceto ? !naLista : naLista;
        if (h.semFavorecido)
            valor = valor && a.favorecidoTitulo == 0;
        for (const char* c : h.controles)
            AplicaAjuste({c, h.prop, valor ? "1" : "0"}, a);
    }
}

}  // namespace velta::payables
