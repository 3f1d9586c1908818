#pragma once

// A batch's texts prepared (converted and signed by the kit) on a thread of
// their own while the next ones are still being built from the database.
//
// The kit converts and signs a batch document by document and joins the
// results with a line break, so the texts prepared one by one and joined
// the same way give the batch prepared at once, byte for byte. Whenever that
// does not hold for a text (it fails, or does not end its last line), the
// whole batch is prepared again at once at the end, on the caller's thread,
// so that its result or its failure is the batch's own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class PreparoDoLote {
public:
    // `preparo`: a batch's (or a text's) texts to the signed documents; it
    // must touch neither the database nor the screen.
    using Preparo = std::function<std::string(const std::string&)>;

    explicit PreparoDoLote(Preparo preparo);
    // Stops after the text in hand, dropping the others.
    ~PreparoDoLote();
    PreparoDoLote(const PreparoDoLote&) = delete;
    PreparoDoLote& operator=(const PreparoDoLote&) = delete;

    // The batch's next text, prepared on the thread.
    void Acrescentar(std::string texto);
    // The signed batch of `lote`, the texts handed over joined in order:
    // what the thread prepared, or else `preparo(lote)` run here (its
    // failure raised as it comes).
    std::string Concluir(const std::string& lote);

private:
    void Trabalhar();

    Preparo preparo_;
    std::mutex mutex_;
    std::condition_variable aviso_;
    std::deque<std::string> fila_;
    std::string pronto_;
    bool fim_ = false;     // no text comes any more
    bool falhou_ = false;  // a text the thread could not prepare on its own
    bool livre_ = true;    // the thread holds no text
    std::thread thread_;
};
