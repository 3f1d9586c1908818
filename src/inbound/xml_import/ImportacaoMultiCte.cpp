/*
 * Drives the import forms by code to turn one CT-e into a saved inbound invoice. A trial load in a
 * throwaway form comes first, so a document that cannot be read fails before the real form is
 * created. The layout version then picks the form, which is filled, completed and saved by calling
 * its event handlers directly. Guard objects undo the form, the error handler and the import flags
 * in reverse order of their creation, on return and on exception alike.
 */
#include "inbound/xml_import/ImportacaoMultiCte.h"

#include <exception>

#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

namespace velta::inbound {

namespace {

// The form released and its global cleared however the import ends.
template <class T>
struct FormImportacao {
    T* form;
    // A reference to the caller's pointer, which must therefore outlive this object.
    T*& global;
    FormImportacao(ui::Component* dono, T*& g) : form(ui::Create<T>(dono)), global(g) {
        global = form;
    }
    ~FormImportacao() {
        // Cleared only while it still points at this form, and before the release, so the global
        // neither loses another form nor points at a freed one.
        if (global == form)
            global = nullptr;
        ui::Free(form);
    }
};

// The application's errors go to `notifica` while the import runs; the
// handler in force before comes back afterwards.
struct TrataErros {
    ui::ExceptionEvent anterior;
    explicit TrataErros(const std::function<void(const std::string&)>& notifica)
        : anterior(ui::App().OnException) {
        ui::App().OnException = [notifica](ui::Component*, const std::exception& e) {
            notifica(e.what());
        };
    }
    ~TrataErros() { ui::App().OnException = anterior; }
};

void Prepara(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, const TImportacaoMultiCte& d) {
    f.CodigoEmpresa = d.empresa;
    f.UfEmpresa = d.ufEmpresa;
    f.nChaveAcesso = d.chave;
    f.nEspecie = "CTE";
    ImportacaoMultiCTe = true;
    // The document is deactivated before its text is replaced, and ExecutaWS comes last because it
    // works on the fields and the XML set above.
    f.XMLDocument1.SetActive(false);
    f.XMLDocument1.XML.Clear();
    f.XMLDocument1.XML.Add(d.xml);
    f.ExecutaWS("CTE");
}

void Completa(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, const TImportacaoMultiCte& d) {
    f.edt_DataEmi.SetDate(d.emissao);
    f.edt_Data.SetDate(d.entrada);
    f.edt_CategoriaEntrada.SetText(NumeroTexto(d.categoria));
    // Setting the text by code is not the user leaving the field, so its exit handler is called by
    // hand.
    f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
}

}  // namespace

std::string VersaoCTeMultiCte(const std::string& xml) {
    const TDocumentoXml documento(xml);
    const TNoXml raiz = documento.Raiz();
    // The root may be the bare CTe or a process element around it. With neither shape the node is
    // missing and the version reads as empty, which the import refuses.
    const TNoXml info = raiz.Nome() == "CTe" ? raiz.No("infCte") : raiz.No("CTe/infCte");
    return info.Atributo("versao");
}

void ImportaCTeMultiCte(const TImportacaoMultiCte& d,
                        const std::function<void(const std::string&)>& notifica) {
    // The unattended import's flags last as long as this import: the screens
    // opened afterwards show their refusals and ask again.
    struct FimImportacao {
        // Declared first in the function, so it runs last, after the forms are released and the
        // former error handler is back.
        ~FimImportacao() {
            ImportacaoMultiCTe = false;
            vImportacaoXML = false;
        }
    } fim;
    std::string versao;
    // The CT-e loaded and checked in a newest import form first; that form
    // is released at once.
    try {
        versao = VersaoCTeMultiCte(d.xml);
        if (versao != "3.00" && versao != "4.00")
            throw rtl::Exception(
                "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!");
        // A local stands in for the screen's global, which the trial load thus leaves alone.
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* global = nullptr;
        FormImportacao<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> carga(d.dono, global);
        Prepara(*carga.form, d);
    } catch (const std::exception& e) {
        // A refused version passes here too, so callers can tell every loading failure from a save
        // error by its type.
        throw ECargaMultiCte(std::string("Erro ao importar XML: ") + e.what() +
                             " - Chave de Acesso: " + d.chave);
    }
    TrataErros trata(notifica);
    if (versao == "3.00") {
        FormImportacao<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> f(
            d.dono, F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        Prepara(*f.form, d);
        f.form->HabilitaDesabilitaImpostoEntradaAutomatico();
        f.form->CarregaDadosNotaFiscal();
        Completa(*f.form, d);
        // The accounting data must be in place before the save click below.
        f.form->MultiCte_CONTA = d.conta;
        f.form->MultiCte_OBJETO_CUSTO = d.objetoCusto;
        f.form->MultiCte_DESCR_CONTA_CONTABIL_MC = d.descricaoConta;
        f.form->MultiCte_DESCR_OBJETO_CUSTO_MC = d.descricaoObjetoCusto;
        f.form->B_GravaClick(&f.form->B_Grava);
        return;
    }
    FormImportacao<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> f(
        d.dono, F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
    Prepara(*f.form, d);
    // The form is not shown, so its show handler is run by hand before the dates and the category
    // are filled in.
    f.form->FormShow(f.form);
    Completa(*f.form, d);
    f.form->B_GravaClick(&f.form->B_Grava);
}

}  // namespace velta::inbound
