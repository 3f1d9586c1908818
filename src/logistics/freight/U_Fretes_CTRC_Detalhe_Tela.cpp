// The freight-bill detail dialog's controls: where each sits, the field it
// is bound to, and the events of the fields, searches and keys.

#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"

#include <tuple>

using namespace velta;
using namespace velta::ui;

namespace {

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// A caption above a field: the row's captions sit 14 pixels above its fields.
void Legenda(Component& dono, WinControl& pai, int esquerda, int topoCampo, int largura,
             const char* texto) {
    Label& l = *Create<Label>(&dono);
    Coloca(l, pai, esquerda, topoCampo - 14, largura, 13);
    l.SetCaption(texto);
}

// One fixed list of a drop-down: code and text.
void ListaFixa(db::MemTable& t, db::DataSource& ds,
               std::initializer_list<std::pair<int, const char*>> itens) {
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("DESCRICAO", db::FieldType::String, 20);
    t.CreateDataSet();
    for (const auto& [codigo, texto] : itens) {
        t.Append();
        t.FieldByName("CODIGO").SetValue(codigo);
        t.FieldByName("DESCRICAO").SetValue(texto);
        t.Post();
    }
    ds.SetDataSet(&t);
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::MontaTela() {
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Pagina {
        TabSheet* pagina;
        const char* texto;
    };
    for (const Pagina& p : {Pagina{&TabSheet1, "&CTRC"}, Pagina{&TabSheet2, "Dados Adicionais"},
                            Pagina{&TabSheet3, "&Nota Fiscal Transportada"}}) {
        p.pagina->SetPageControl(&PageControl1);
        p.pagina->SetCaption(p.texto);
    }
    struct Grupo {
        GroupBox* grupo;
        WinControl* pai;
        const char* texto;
        int esquerda, topo, largura, altura;
    };
    for (const Grupo& g : {
             Grupo{&gb_Remetente, &TabSheet1, " Remetente ", 8, 94, 380, 124},
             Grupo{&gb_Destinatario, &TabSheet1, " Destinatário ", 392, 94, 380, 124},
             Grupo{&gb_Veiculo, &TabSheet1, " Veículo ", 8, 222, 764, 96},
             Grupo{&gb_Composicao, &TabSheet1, " Composição do Frete ", 8, 322, 764, 96},
             Grupo{&gb_Consignatario, &TabSheet1, "Consignatário", 8, 422, 764, 72},
             Grupo{&gb_Seguradora, &TabSheet2, "Seguradora", 8, 190, 764, 96},
             Grupo{&gb_Mercadoria, &TabSheet3, " Mercadoria Transportada ", 8, 8, 764, 96},
             Grupo{&gb_Notas, &TabSheet3, "Dados Notas Fiscais Transportadas", 8, 110, 764, 330},
         }) {
        Coloca(*g.grupo, *g.pai, g.esquerda, g.topo, g.largura, g.altura);
        g.grupo->SetCaption(g.texto);
    }

    // Each field with its caption above it (nullptr: the group or the
    // field before names it).
    struct Campo {
        Control* controle;
        WinControl* pai;
        const char* campo;
        int esquerda, topo, largura;
        const char* legenda;
        int larguraLegenda;  // 0: the field's width
    };
    for (const Campo& c : {
             Campo{&DBEdit_Chave, &TabSheet1, "ID_FRETE_CTRC", 8, 18, 70, "Chave", 0},
             Campo{&DBEdit_Numero, &TabSheet1, "NUMERO_CTRC", 86, 18, 80, "N.° do CTRC", 0},
             Campo{&DBDateEdit_Emissao, &TabSheet1, "DATA_EMISSAO", 174, 18, 110, "Data de Emissão",
                   0},
             Campo{&DBDateEdit_Retorno, &TabSheet1, "DATA_RETORNO", 292, 18, 110, "Data de Retorno",
                   0},
             Campo{&DBDateEdit_Previsao, &TabSheet1, "DATA_PREVISAO_ENTREGA", 410, 18, 130,
                   "Data Previsão Entrega", 0},
             Campo{&DBEdit_Serie, &TabSheet1, "SERIE", 548, 18, 40, "Série", 0},
             Campo{&DBEdit_Remetente, &gb_Remetente, "ID_ENTIDADE_REMETENTE", 8, 18, 60, nullptr,
                   0},
             Campo{&DBEdit_PropRemetente, &gb_Remetente, "ID_PROPRIEDADE_REMETENTE", 180, 18, 60,
                   nullptr, 0},
             Campo{&DBEdit_Destinatario, &gb_Destinatario, "ID_ENTIDADE_DESTINATARIO", 8, 18, 60,
                   nullptr, 0},
             Campo{&DBEdit_PropDestinatario, &gb_Destinatario, "ID_PROPRIEDADE_DESTINATARIO", 180,
                   18, 60, nullptr, 0},
             Campo{&DBEdit_EnderecoDestinatario, &gb_Destinatario, "ENDERECO_DESTINATARIO", 8, 58,
                   364, nullptr, 0},
             Campo{&DBEdit_CidadeDestinatario, &gb_Destinatario, "CIDADE_DESTINATARIO", 8, 82, 300,
                   nullptr, 0},
             Campo{&DBEdit_UFDestinatario, &gb_Destinatario, "UF_DESTINATARIO", 314, 82, 40,
                   nullptr, 0},
             Campo{&DBEdit_Veiculo, &gb_Veiculo, "CODIGO_VEICULO", 8, 28, 60, "Cód. Veículo", 84},
             Campo{&DBEdit_DescricaoVeiculo, &gb_Veiculo, "DESCRICAO_VEICULO", 96, 28, 170, nullptr,
                   0},
             Campo{&DBEdit_Marca, &gb_Veiculo, "MARCA_VEICULO", 272, 28, 100, "Marca", 0},
             Campo{&DBEdit_Placa, &gb_Veiculo, "PLACA", 378, 28, 70, "Placa", 0},
             Campo{&DBEdit_UFPlaca, &gb_Veiculo, "UF_PLACA_V", 454, 28, 32, "UF", 0},
             Campo{&DBEdit_CidadePlaca, &gb_Veiculo, "ID_CIDADE_PLACA", 514, 28, 50, "Cidade", 0},
             Campo{&DBEdit_PlacaCarreta, &gb_Veiculo, "PLACA_CARRETA", 8, 66, 70, "Placa Carreta",
                   74},
             Campo{&DBEdit_Transportadora, &gb_Veiculo, "TRANSPORTADORA", 90, 66, 50,
                   "Transportadora", 0},
             Campo{&DBEdit_RazaoTransportadora, &gb_Veiculo, "RAZAO_SOCIAL_TRANSPORTADORA", 168, 66,
                   194, nullptr, 0},
             Campo{&DBEdit_Motorista, &gb_Veiculo, "CODIGO_MOTORISTA", 368, 66, 50, "Motorista", 0},
             Campo{&DBEdit_NomeMotorista, &gb_Veiculo, "NOME_MOTORISTA", 446, 66, 180, nullptr, 0},
             Campo{&DBEdit_Viagem, &gb_Veiculo, "ID_VIAGEM_TRANSPORTADORA", 632, 66, 96, "Viagem",
                   0},
             Campo{&DBEdit_Preco, &gb_Composicao, "ID_PRECO_FRETE", 8, 28, 60, "Preço Frete", 84},
             Campo{&DBEdit_PesoFrete, &gb_Composicao, "PESO_FRETE", 326, 28, 76, "Frete Peso/Vol",
                   74},
             Campo{&DBEdit_ValorFrete, &gb_Composicao, "VALOR_SUBTOTAL", 410, 28, 76,
                   "Valor do Frete", 74},
             Campo{&DBEdit_SecCat, &gb_Composicao, "VALOR_SEC_CAT", 494, 28, 60, "Sec/Cat", 0},
             Campo{&DBEdit_Despesas, &gb_Composicao, "VALOR_DESPESAS", 560, 28, 60, "Despesas", 0},
             Campo{&DBEdit_Pedagio, &gb_Composicao, "VALOR_PEDAGIO", 626, 28, 60, "Pedágio", 0},
             Campo{&DBEdit_Outros, &gb_Composicao, "VALOR_OUTROS", 692, 28, 60, "Outros", 0},
             Campo{&DBEdit_Base, &gb_Composicao, "BASE_CALCULO", 8, 66, 80, "Base de Cálculo", 84},
             Campo{&DBEdit_Aliquota, &gb_Composicao, "ALIQUOTA", 100, 66, 50, "Alíquota", 0},
             Campo{&DBEdit_ValorIcms, &gb_Composicao, "VALOR_ICMS", 156, 66, 80, "Valor do ICMS",
                   84},
             Campo{&DBEdit_SitTrib, &gb_Composicao, "SITUACAO_TRIBUTACAO_ICMS", 244, 66, 40,
                   "Sit. Trib. ICMS", 74},
             Campo{&DBEdit_AliquotaReducao, &gb_Composicao, "ALIQUOTA_REDUCAO", 328, 66, 64,
                   "Aliquota Red", 0},
             Campo{&DBEdit_Total, &gb_Composicao, "VALOR_TOTAL", 400, 66, 80, "Total Prestação",
                   84},
             Campo{&DBEdit_Cfop, &gb_Composicao, "CODIGO_NATUREZA_OPERACAO", 490, 66, 60, "CFOP",
                   0},
             Campo{&DBEdit_Consignatario, &gb_Consignatario, "ID_ENTIDADE_CONSIGNATARIO", 8, 18, 60,
                   nullptr, 0},
             Campo{&DBEdit_NomeConsignatario, &gb_Consignatario, "NOME_CONSIGNATARIO", 96, 18, 300,
                   nullptr, 0},
             Campo{&DBEdit_CnpjConsignatario, &gb_Consignatario, "CPF_CNPJ_CONSIGNATARIO", 402, 18,
                   150, nullptr, 0},
             Campo{&DBEdit_IEConsignatario, &gb_Consignatario, "RG_INSC_CONSIGNATARIO", 558, 18,
                   150, nullptr, 0},
             Campo{&DBEdit_EnderecoConsignatario, &gb_Consignatario, "ENDERECO_CONSIGNATARIO", 8,
                   44, 388, nullptr, 0},
             Campo{&DBEdit_CidadeConsignatario, &gb_Consignatario, "CIDADE_CONSIGNATARIO", 402, 44,
                   250, nullptr, 0},
             Campo{&DBEdit_UFConsignatario, &gb_Consignatario, "UF_CONSIGNATARIO", 658, 44, 40,
                   nullptr, 0},
             Campo{&DBEdit_Coleta, &TabSheet2, "ID_CIDADE_COLETA", 8, 18, 60, "Local de Coleta",
                   84},
             Campo{&DBEdit_Entrega, &TabSheet2, "ID_CIDADE_ENTREGA", 8, 58, 60, "Local da Entrega",
                   84},
             Campo{&DBEdit_Rntrc, &gb_Seguradora, "NUMERO_RNTRC", 8, 28, 100, "Nr. RNTRC", 0},
             Campo{&DBEdit_Seguradora, &gb_Seguradora, "SEGURADORA", 114, 28, 250, "Seguradora", 0},
             Campo{&DBEdit_Apolice, &gb_Seguradora, "NUMERO_APOLICE", 370, 28, 120, "Nr. Apólice",
                   0},
             Campo{&DBEdit_Averbacao, &gb_Seguradora, "AVERBACAO", 496, 28, 120, "Averbação", 0},
             Campo{&cb_ResponsavelSeguro, &gb_Seguradora, "RESPONSAVEL_SEGURO", 8, 66, 160,
                   "Responsável Seguro", 0},
             Campo{&DBEdit_NaturezaCarga, &gb_Mercadoria, "ID_NATUREZA_CARGA", 8, 28, 60,
                   "Natureza da Carga", 90},
             Campo{&DBEdit_Quantidade, &gb_Mercadoria, "QTDE_VOLUMES", 8, 66, 70, "Quantidade", 0},
             Campo{&DBEdit_Especie, &gb_Mercadoria, "ESPECIE", 84, 66, 100, "Espécie", 0},
             Campo{&DBEdit_PesoFatura, &gb_Mercadoria, "PESO_FATURA", 190, 66, 80, "Peso (Kg)", 0},
             Campo{&DBEdit_M3Litros, &gb_Mercadoria, "M3_LITROS", 276, 66, 80, "M³ / L", 0},
             Campo{&DBEdit_TotalFatura, &gb_Mercadoria, "TOTAL_FATURA", 362, 66, 100,
                   "Valor da Mercadoria", 0},
             Campo{&cb_UnidadeMedida, &gb_Mercadoria, "UNIDADE_MEDIDA", 468, 66, 110,
                   "Unidade Medida", 0},
         }) {
        Coloca(*c.controle, *c.pai, c.esquerda, c.topo, c.largura);
        if (c.legenda != nullptr)
            Legenda(*this, *c.pai, c.esquerda, c.topo,
                    c.larguraLegenda > 0 ? c.larguraLegenda : c.largura, c.legenda);
        if (auto* e = dynamic_cast<DBEdit*>(c.controle)) {
            e->SetDataSource(&DS_Fretes);
            e->SetDataField(c.campo);
        } else if (auto* d = dynamic_cast<DBDateEdit*>(c.controle)) {
            d->SetDataSource(&DS_Fretes);
            d->SetDataField(c.campo);
        } else if (auto* l = dynamic_cast<DBLookupComboBox*>(c.controle)) {
            l->SetDataSource(&DS_Fretes);
            l->SetDataField(c.campo);
            l->SetKeyField("CODIGO");
            l->SetListField("DESCRICAO");
        }
    }
    ListaFixa(mt_ResponsavelSeguro, DS_ResponsavelSeguro,
              {{0, "Remetente"},
               {1, "Expedidor"},
               {2, "Recebedor"},
               {3, "Destinatário"},
               {4, "Emitente CTe"},
               {5, "Tomador de Serviços"}});
    cb_ResponsavelSeguro.SetListSource(&DS_ResponsavelSeguro);
    ListaFixa(mt_UnidadeMedida, DS_UnidadeMedida,
              {{0, "M3"}, {1, "KG"}, {2, "TON"}, {3, "UNIDADE"}, {4, "LITROS"}});
    cb_UnidadeMedida.SetListSource(&DS_UnidadeMedida);
    Legenda(*this, gb_Composicao, 232, 28, 88, "Valor / Tonelada");

    DBEdit_Chave.SetReadOnly(true);
    for (DBEdit* e :
         {&DBEdit_CnpjConsignatario, &DBEdit_IEConsignatario, &DBEdit_DescricaoVeiculo,
          &DBEdit_RazaoTransportadora, &DBEdit_NomeMotorista, &DBEdit_NomeConsignatario}) {
        e->SetReadOnly(true);
        e->SetColor(clBtnFace);
    }
    Coloca(DBMemo_Observacao, TabSheet2, 8, 100, 500, 80);
    Legenda(*this, TabSheet2, 8, 100, 100, "Observações");
    DBMemo_Observacao.SetDataSource(&DS_Fretes);
    DBMemo_Observacao.SetDataField("OBSERVACAO");
    DBMemo_Observacao.SetMaxLength(200);
    Coloca(b_ObservacaoPadrao, TabSheet2, 516, 100, 256, 25);
    b_ObservacaoPadrao.SetCaption("Insere Observação Padrão (F8)");
    b_ObservacaoPadrao.SetHint("Insere Observação Padrão (F8)");
    Coloca(b_CondicoesEspeciais, TabSheet2, 516, 130, 256, 25);
    b_CondicoesEspeciais.SetCaption("Condições Especiais de Transpoortes");
    b_CondicoesEspeciais.SetHint("Condições Especiais de Transpoortes");

    for (auto [box, pai, campo] :
         std::initializer_list<std::tuple<DBCheckBox*, GroupBox*, const char*>>{
             {&cb_RuralRemetente, &gb_Remetente, "PROPRIEDADE_RURAL_REMETENTE"},
             {&cb_RuralDestinatario, &gb_Destinatario, "PROPRIEDADE_RURAL_DESTINATARIO"}}) {
        Coloca(*box, *pai, 96, 20, 78, 17);
        box->SetCaption("Pr. Rural");
        box->SetValueChecked("1");
        box->SetValueUnchecked("0");
        box->SetDataSource(&DS_Fretes);
        box->SetDataField(campo);
    }

    // The choices side by side, one column each, so none covers another.
    struct Radio {
        DBRadioGroup* grupo;
        const char* texto;
        const char* campo;
        int esquerda, largura;
        std::initializer_list<std::string> itens, valores;
    };
    for (const Radio& r :
         {Radio{&rg_Frete,
                "Frete",
                "QUEMPAGA",
                8,
                212,
                {"Pago", "A Pagar", "Outros"},
                {"0", "1", "3"}},
          Radio{&rg_TipoFrete,
                "Tipo de Frete ",
                "TIPO_PRECO",
                224,
                196,
                {"Carne", "Farinha", "Sebo"},
                {"1", "2", "3"}},
          Radio{
              &rg_TipoViagem, "Tipo Viagem", "TIPO_VIAGEM", 424, 112, {"Ida", "Volta"}, {"I", "V"}},
          Radio{&rg_TipoServico,
                "Tipo Serviço",
                "TIPO_SERVICO",
                540,
                236,
                {"Normal", "Subcontratação"},
                {"0", "1"}}}) {
        Coloca(*r.grupo, TabSheet1, r.esquerda, 44, r.largura, 44);
        r.grupo->SetCaption(r.texto);
        r.grupo->Items().Assign(r.itens);
        r.grupo->Values().Assign(r.valores);
        r.grupo->SetColumns(static_cast<int>(r.itens.size()));
        r.grupo->SetDataSource(&DS_Fretes);
        r.grupo->SetDataField(r.campo);
    }

    struct Rotulo {
        Label* rotulo;
        WinControl* pai;
        int esquerda, topo, largura;
    };
    for (const Rotulo& r : {
             Rotulo{&lb_NomeRemetente, &gb_Remetente, 8, 44, 364},
             Rotulo{&lb_EnderecoRemetente, &gb_Remetente, 8, 60, 364},
             Rotulo{&lb_CidadeRemetente, &gb_Remetente, 8, 76, 300},
             Rotulo{&lb_UFRemetente, &gb_Remetente, 314, 76, 40},
             Rotulo{&lb_CnpjRemetente, &gb_Remetente, 8, 92, 176},
             Rotulo{&lb_IERemetente, &gb_Remetente, 190, 92, 176},
             Rotulo{&lb_NomeDestinatario, &gb_Destinatario, 8, 42, 364},
             Rotulo{&lb_CnpjDestinatario, &gb_Destinatario, 8, 106, 176},
             Rotulo{&lb_IEDestinatario, &gb_Destinatario, 190, 106, 176},
             Rotulo{&lb_CidadePlaca, &gb_Veiculo, 592, 31, 130},
             Rotulo{&lb_UFCidadePlaca, &gb_Veiculo, 726, 31, 30},
             Rotulo{&lb_Preco, &gb_Composicao, 96, 31, 130},
             Rotulo{&lb_ValorTonelada, &gb_Composicao, 232, 31, 88},
             Rotulo{&lb_CidadeColeta, &TabSheet2, 96, 21, 200},
             Rotulo{&lb_UFColeta, &TabSheet2, 300, 21, 30},
             Rotulo{&lb_CidadeEntrega, &TabSheet2, 96, 61, 200},
             Rotulo{&lb_UFEntrega, &TabSheet2, 300, 61, 30},
             Rotulo{&lb_NaturezaCarga, &gb_Mercadoria, 96, 31, 300},
         })
        Coloca(*r.rotulo, *r.pai, r.esquerda, r.topo, r.largura, 13);

    struct Botao {
        SpeedButton* botao;
        WinControl* pai;
        int esquerda, topo;
        const char* dica;
    };
    for (const Botao& b : {
             Botao{&b_Remetente, &gb_Remetente, 70, 18, "Pesquisa Remetente"},
             Botao{&b_PropRemetente, &gb_Remetente, 242, 18, "Pesquisa Propriedade"},
             Botao{&b_Destinatario, &gb_Destinatario, 70, 18, "Pesquisa Destinatário"},
             Botao{&b_PropDestinatario, &gb_Destinatario, 242, 18, "Pesquisa Propriedade"},
             Botao{&b_Veiculo, &gb_Veiculo, 70, 28, "Pesquisa Veículo"},
             Botao{&b_UFPlaca, &gb_Veiculo, 488, 28, "Pesquisa UF"},
             Botao{&b_CidadePlaca, &gb_Veiculo, 566, 28, "Pesquisa Cidade"},
             Botao{&b_Transportadora, &gb_Veiculo, 142, 66, "Pesquisa Transportadora"},
             Botao{&b_Motorista, &gb_Veiculo, 420, 66, "Pesquisa Motorista"},
             Botao{&b_Viagem, &gb_Veiculo, 730, 66, "Pesquisa Viagem"},
             Botao{&b_Preco, &gb_Composicao, 70, 28, "Pesquisa Preço Frete"},
             Botao{&b_SitTrib, &gb_Composicao, 286, 66, "Pesquisa Situação Tributária"},
             Botao{&b_Cfop, &gb_Composicao, 552, 66, "Pesquisa CFOP"},
             Botao{&b_Consignatario, &gb_Consignatario, 70, 18, "Pesquisa Consignatário"},
             Botao{&b_Coleta, &TabSheet2, 70, 18, "Pesquisa Local de Coleta"},
             Botao{&b_Entrega, &TabSheet2, 70, 58, "Pesquisa Local da Entrega"},
             Botao{&b_NaturezaCarga, &gb_Mercadoria, 70, 28, "Pesquisa Natureza da Carga"},
         }) {
        Coloca(*b.botao, *b.pai, b.esquerda, b.topo, 22, 21);
        b.botao->SetGlyph("search");
        b.botao->SetHint(b.dica);
    }
}

void TF_Fretes_CTRC_Detalhe::LigaEventos() {
    DBEdit_Preco.OnEnter = [this](Component*) { PrecoEnter(); };
    DBEdit_Preco.OnExit = [this](Component*) { PrecoExit(); };
    DBEdit_ValorFrete.OnEnter = [this](Component*) { ValorFreteEnter(); };
    for (DBEdit* e :
         {&DBEdit_ValorFrete, &DBEdit_SecCat, &DBEdit_Despesas, &DBEdit_Pedagio, &DBEdit_Outros})
        e->OnExit = [this](Component*) { CalculaTotais(); };
    for (DBEdit* e : {&DBEdit_Base, &DBEdit_Total})
        e->OnEnter = [this](Component*) { CalculaTotais(); };
    DBEdit_Aliquota.OnExit = [this](Component*) { AliquotaExit(); };
    DBEdit_SitTrib.OnExit = [this](Component*) { SitTribExit(); };
    DBEdit_Veiculo.OnExit = [this](Component*) { VeiculoExit(); };
    DBEdit_UFPlaca.OnExit = [this](Component*) { UFPlacaExit(); };
    DBEdit_Transportadora.OnExit = [this](Component*) { TransportadoraExit(); };
    DBEdit_Motorista.OnExit = [this](Component*) { MotoristaExit(); };
    DBEdit_NaturezaCarga.OnExit = [this](Component*) { NaturezaCargaExit(); };
    DBEdit_Remetente.OnExit = [this](Component*) { RemetenteExit(); };
    DBEdit_Destinatario.OnExit = [this](Component*) { DestinatarioExit(); };
    DBEdit_Consignatario.OnExit = [this](Component*) { ConsignatarioExit(); };
    DBEdit_PropRemetente.OnExit = [this](Component*) { PropriedadeRemetenteExit(); };
    DBEdit_PropDestinatario.OnExit = [this](Component*) { PropriedadeDestinatarioExit(); };
    cb_RuralRemetente.OnClick = [this](Component*) { RuralClick(true); };
    cb_RuralDestinatario.OnClick = [this](Component*) { RuralClick(false); };
    for (auto [campo, cidade, uf] : std::initializer_list<std::tuple<DBEdit*, Label*, Label*>>{
             {&DBEdit_CidadePlaca, &lb_CidadePlaca, &lb_UFCidadePlaca},
             {&DBEdit_Coleta, &lb_CidadeColeta, &lb_UFColeta},
             {&DBEdit_Entrega, &lb_CidadeEntrega, &lb_UFEntrega}})
        campo->OnExit = [this, campo, cidade, uf](Component*) { CidadeExit(*campo, *cidade, *uf); };
    DBDateEdit_Emissao.OnExit = [this](Component*) {
        if (Frete().FieldByName("DATA_RETORNO").IsNull())
            Frete()
                .FieldByName("DATA_RETORNO")
                .SetValue(Frete().FieldByName("DATA_EMISSAO").Value());
    };

    // Each search button and F3 in its field.
    for (auto [botao, campo] : std::initializer_list<std::pair<SpeedButton*, DBEdit*>>{
             {&b_Veiculo, &DBEdit_Veiculo},
             {&b_UFPlaca, &DBEdit_UFPlaca},
             {&b_CidadePlaca, &DBEdit_CidadePlaca},
             {&b_Transportadora, &DBEdit_Transportadora},
             {&b_Motorista, &DBEdit_Motorista},
             {&b_Viagem, &DBEdit_Viagem},
             {&b_Preco, &DBEdit_Preco},
             {&b_SitTrib, &DBEdit_SitTrib},
             {&b_Cfop, &DBEdit_Cfop},
             {&b_Coleta, &DBEdit_Coleta},
             {&b_Entrega, &DBEdit_Entrega},
             {&b_NaturezaCarga, &DBEdit_NaturezaCarga},
             {&b_Remetente, &DBEdit_Remetente},
             {&b_Destinatario, &DBEdit_Destinatario},
             {&b_Consignatario, &DBEdit_Consignatario},
             {&b_PropRemetente, &DBEdit_PropRemetente},
             {&b_PropDestinatario, &DBEdit_PropDestinatario}}) {
        auto pesquisa = [this, campo]() {
            if (campo == &DBEdit_Remetente || campo == &DBEdit_Destinatario ||
                campo == &DBEdit_Consignatario)
                PesquisaEntidade(*campo);
            else if (campo == &DBEdit_PropRemetente || campo == &DBEdit_PropDestinatario)
                PesquisaPropriedade(campo == &DBEdit_PropRemetente);
            else
                PesquisaCampo(*campo);
        };
        botao->OnClick = [pesquisa](Component*) { pesquisa(); };
        SpeedButton* b = botao;
        campo->OnKeyDown = [pesquisa, b](Component*, Word& key, ShiftState) {
            if (key == VK_F3 && b->Enabled()) {
                key = 0;
                pesquisa();
            }
        };
    }
    DBMemo_Observacao.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3) {
            key = 0;
            InsereObservacaoPadrao();
        }
    };
    b_ObservacaoPadrao.OnClick = [this](Component*) { InsereObservacaoPadrao(); };
    b_CondicoesEspeciais.OnClick = [this](Component*) { InsereCondicoesEspeciais(); };
    OnKeyDown = Bind(this, &TF_Fretes_CTRC_Detalhe::FormKeyDown);
}
