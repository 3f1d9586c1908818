// The controls of the paying banks' tabs, built from the banks' tables, and
// their look-up by name.

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/DBCtrlGrid.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// Where the next control of a parent goes: controls one under the other, a
// label with the control after it on one row; in a panel, side by side.
struct PosicaoControle {
    int x = 8;
    int y = 6;
    int altura = 0;
    bool aposRotulo = false;
};

std::vector<std::string> Divide(const char* texto) {
    std::vector<std::string> partes;
    const std::string_view t(texto != nullptr ? texto : "");
    std::size_t inicio = 0;
    while (!t.empty() && inicio <= t.size()) {
        std::size_t fim = t.find('|', inicio);
        if (fim == std::string_view::npos)
            fim = t.size();
        partes.emplace_back(t.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return partes;
}

void Itens(CustomRadioGroup& g, StringItems* valores, const char* legenda) {
    std::vector<std::string> itens, vals;
    for (const std::string& par : Divide(legenda)) {
        const std::size_t igual = par.rfind('=');
        itens.push_back(igual == std::string::npos ? par : par.substr(0, igual));
        vals.push_back(igual == std::string::npos ? par : par.substr(igual + 1));
    }
    g.Items().Assign(itens);
    if (valores != nullptr)
        valores->Assign(vals);
}

int Largura(Tipo t) {
    switch (t) {
        case Tipo::Rotulo:
            return 230;
        case Tipo::Botao:
            return 22;
        case Tipo::Caixa:
            return 180;
        case Tipo::Edit:
        case Tipo::Texto:
            return 200;
        default:
            return 440;
    }
}

int Altura(Tipo t, const char* legenda) {
    switch (t) {
        case Tipo::Rotulo:
            return 13;
        case Tipo::Grupo:
        case Tipo::GrupoLivre: {
            const int itens = static_cast<int>(Divide(legenda).size());
            return 20 + 18 * ((itens + 1) / 2);
        }
        case Tipo::Memo:
            return 40;
        case Tipo::Grade:
            return 90;
        case Tipo::Painel:
            return 26;
        default:
            return 21;
    }
}

}  // namespace

Control& TF_Titulo_Pagar_Detalhe_Modalidade::ControleBanco(std::string_view nome) const {
    auto* c = Find<Control>(nome);
    if (c == nullptr)
        throw rtl::Exception("Controle não encontrado: " + std::string(nome));
    return *c;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::BotaoHabilitado(const std::string& grupo,
                                                         int botao) const {
    const auto g = botoes_.find(grupo);
    if (g == botoes_.end())
        return true;
    const auto b = g->second.find(botao);
    return b == g->second.end() || b->second;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAbasBanco(db::DataSource* fonte) {
    Q_Grid = std::make_unique<db::MemTable>("Q_Grid");
    DS_Grid = std::make_unique<db::DataSource>();
    MontaListasPagamentoBanco();
    DS_Grid->SetDataSet(Q_Grid.get());
    std::map<Control*, PosicaoControle> cursores;
    for (const RegrasBanco& r : TabelasRegrasBanco()) {
        auto& aba = Controle<TabSheet>(r.aba);
        for (const payables::ControleBanco& c : r.controles) {
            if (FindComponent(c.nome) != nullptr)
                throw rtl::Exception(std::string("Controle repetido: ") + c.nome);
            auto& pai = dynamic_cast<WinControl&>(ControleBanco(c.pai));
            db::DataSource* origem =
                dynamic_cast<DBCtrlGrid*>(&pai) != nullptr ? DS_Grid.get() : fonte;
            Control* novo = nullptr;
            switch (c.tipo) {
                case Tipo::Painel: {
                    auto* p = Create<Panel>(this, c.nome);
                    p->SetCaption("");
                    p->SetBevelOuter(BevelCut::bvNone);
                    novo = p;
                    break;
                }
                case Tipo::Rotulo: {
                    auto* l = Create<Label>(this, c.nome);
                    l->SetCaption(c.legenda != nullptr ? c.legenda : "");
                    novo = l;
                    break;
                }
                case Tipo::Edit: {
                    auto* e = Create<DBEdit>(this, c.nome);
                    e->SetDataSource(origem);
                    e->SetDataField(c.campo);
                    novo = e;
                    break;
                }
                case Tipo::Texto: {
                    auto* t = Create<DBText>(this, c.nome);
                    t->SetDataSource(origem);
                    t->SetDataField(c.campo);
                    novo = t;
                    break;
                }
                case Tipo::Grupo: {
                    auto* g = Create<DBRadioGroup>(this, c.nome);
                    g->SetColumns(2);
                    Itens(*g, &g->Values(), c.legenda);
                    g->SetDataSource(origem);
                    g->SetDataField(c.campo);
                    novo = g;
                    break;
                }
                case Tipo::GrupoLivre: {
                    auto* g = Create<RadioGroup>(this, c.nome);
                    g->SetCaption(" Tipo Lay-Out ");
                    g->SetColumns(2);
                    Itens(*g, nullptr, c.legenda);
                    g->SetItemIndex(0);
                    novo = g;
                    break;
                }
                case Tipo::Caixa: {
                    auto* k = Create<DBCheckBox>(this, c.nome);
                    k->SetCaption(c.legenda);
                    k->SetValueChecked("1");
                    k->SetValueUnchecked("0");
                    k->SetDataSource(origem);
                    k->SetDataField(c.campo);
                    novo = k;
                    break;
                }
                case Tipo::Memo: {
                    auto* m = Create<DBMemo>(this, c.nome);
                    m->SetDataSource(origem);
                    m->SetDataField(c.campo);
                    novo = m;
                    break;
                }
                case Tipo::Botao: {
                    auto* b = Create<SpeedButton>(this, c.nome);
                    b->SetCaption(c.legenda != nullptr ? c.legenda : "...");
                    novo = b;
                    break;
                }
                case Tipo::Seletor: {
                    auto* s = Create<DBComboBox>(this, c.nome);
                    s->SetDataSource(origem);
                    s->SetDataField(c.campo);
                    novo = s;
                    break;
                }
                case Tipo::Lista: {
                    auto* l = Create<DBLookupComboBox>(this, c.nome);
                    l->SetDataSource(origem);
                    l->SetDataField(c.campo);
                    l->SetListSource(DS_ModalidadePagFor.get());
                    l->SetKeyField("MODALIDADE_PAGAMENTO");
                    l->SetListField("DESCRICAO_MODALIDADE");
                    l->OnCloseUp =
                        Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::ListaFormaLancamentoChange);
                    novo = l;
                    break;
                }
                case Tipo::EditLivre: {
                    auto* e = Create<Edit>(this, c.nome);
                    e->SetMaxLength(47);
                    e->SetColor(clInfoBk);
                    novo = e;
                    break;
                }
                case Tipo::Grade: {
                    auto* g = Create<DBCtrlGrid>(this, c.nome);
                    g->SetDataSource(DS_Grid.get());
                    g->SetRowCount(3);
                    novo = g;
                    break;
                }
                case Tipo::Abas:
                    novo = Create<PageControl>(this, c.nome);
                    break;
                case Tipo::Aba: {
                    auto* t = Create<TabSheet>(this, c.nome);
                    t->SetPageControl(dynamic_cast<PageControl*>(&pai));
                    t->SetCaption(c.legenda);
                    continue;
                }
            }
            novo->SetParent(&pai);
            PosicaoControle& k = cursores[&pai];
            const int largura = Largura(c.tipo);
            const int altura = Altura(c.tipo, c.legenda);
            if (dynamic_cast<Panel*>(&pai) != nullptr) {
                novo->SetBounds(k.x, 3, largura, std::min(altura, 21));
                k.x += largura + 6;
                continue;
            }
            if (c.tipo == Tipo::Abas) {
                novo->SetBounds(4, k.y, aba.Width() - 12, std::max(260, aba.Height() - k.y - 4));
                continue;
            }
            if (k.aposRotulo && c.tipo != Tipo::Rotulo) {
                novo->SetBounds(244, k.y, largura, altura);
                k.x = 244 + largura + 6;
                k.altura = std::max(k.altura, altura);
                k.aposRotulo = false;
                continue;
            }
            if (c.tipo == Tipo::Botao && k.x > 8) {
                novo->SetBounds(k.x, k.y, largura, altura);
                k.x += largura + 6;
                continue;
            }
            k.y += k.altura > 0 ? k.altura + 4 : 0;
            novo->SetBounds(8, k.y, largura, altura);
            k.x = 8 + largura + 6;
            k.altura = altura;
            k.aposRotulo = c.tipo == Tipo::Rotulo;
        }
    }
    // The form-of-entry selectors list their bank's items.
    for (const FormasBanco& f : TabelasFormasBanco()) {
        auto& s = Controle<DBComboBox>(f.seletor);
        std::vector<std::string> itens;
        for (const ItemForma& i : f.itens)
            itens.push_back(i.texto);
        s.Items().Assign(itens);
        s.SetStyle(f.banco == 237 && f.leiaute == 0 ? ComboBoxStyle::csDropDown
                   : f.banco == 399                 ? ComboBoxStyle::csDropDown
                                                    : ComboBoxStyle::csDropDownList);
        s.OnChange = Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange);
    }
}
