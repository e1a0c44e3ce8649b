/*
 * Routes a component's complaint about its settings to the notes of its own world, naming the file
 * and object concerned. Report takes the file from whichever InFile is alive, then either appends
 * to the collector or logs an error.
 */
#include "engine/core/content/ContentNotes.h"

#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeInfo.h"
#include "engine/core/world/World.h"

namespace eng {

namespace {

std::string PlaceOf(const Component& component) {
    std::string path = component.gameObject().name();
    // Walks up to the root, putting each parent's name in front, so the path reads from the root
    // down.
    for (const Transform* t = component.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    const TypeInfo* type = component.Type();
    return path + " (" + (type ? type->name : std::string("component")) + ")";
}

}  // namespace

void ContentNotes::Report(const Component& component, std::string_view message) {
    ContentNotes& notes = component.gameObject().world().Service<ContentNotes>();
    ContentProblem problem{notes.file_, PlaceOf(component), std::string(message)};
    if (notes.collector_)
        notes.collector_->push_back(std::move(problem));
    else
        Log::Error(problem.ToString());
}

ContentNotes::InFile::InFile(World& world, std::string file)
    : notes_(world.Service<ContentNotes>()), previous_(std::exchange(notes_.file_, std::move(file))) {}

ContentNotes::InFile::~InFile() {
    // Puts back the name saved at construction, so nested scopes must end in the reverse order of
    // their creation.
    notes_.file_ = std::move(previous_);
}

}  // namespace eng
