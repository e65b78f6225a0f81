# The developers' scenes are made of the kit, whose buttons click through the shell.
list(APPEND uses vexo_shell)
list(APPEND links opencv)
