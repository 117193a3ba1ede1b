#include "support/FailingRenames.h"

// Windows renames through MoveFileExW, which a program cannot stand in for.
kestu::test::TFailingRename::TFailingRename(std::size_t) {}

kestu::test::TFailingRename::~TFailingRename() = default;

bool kestu::test::TFailingRename::Failed() const
{
    return false;
}

bool kestu::test::TFailingRename::Works()
{
    return false;
}
